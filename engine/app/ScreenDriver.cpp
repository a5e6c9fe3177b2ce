#include "engine/app/ScreenDriver.h"

#include <algorithm>
#include <sstream>

#include "engine/app/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/ScreenReader.h"

namespace Engine {

void ScreenDriver::Frame(const FrameHook& afterFrame) {
    runtime_.Frame();
    if (afterFrame) {
        afterFrame();
    }
}

std::string ScreenDriver::ScreenText() const {
    std::ostringstream screen;
    for (const std::string& text : ScreenReader::Texts(runtime_)) {
        screen << text << '\n';
    }
    int number = 0;
    for (const ScreenReader::ShownButton& button : ScreenReader::Buttons(runtime_)) {
        screen << "  " << ++number << ") " << button.caption << '\n';
    }
    return screen.str();
}

void ScreenDriver::Settle(const FrameHook& afterFrame) {
    double start = runtime_.Time().unscaledTime;
    double stableSince = start;
    std::string last = ScreenText();
    while (runtime_.Time().unscaledTime - start < options_.longestWaitSeconds) {
        Frame(afterFrame);
        std::string now = ScreenText();
        if (now != last || runtime_.Tweens().ActiveCount() > 0) {
            stableSince = runtime_.Time().unscaledTime;
            last = std::move(now);
            continue;
        }
        bool canAct = !ScreenReader::Buttons(runtime_).empty();
        if (canAct && runtime_.Time().unscaledTime - stableSince >= options_.settleSeconds) {
            return;
        }
    }
}

void ScreenDriver::Tap(Vector2 canvasPoint, const FrameHook& afterFrame) {
    runtime_.Pointer().Press(canvasPoint);
    Frame(afterFrame);
    runtime_.Pointer().Release(canvasPoint);
    Frame(afterFrame);
}

Result<void> ScreenDriver::TapCaption(const std::string& caption, const FrameHook& afterFrame) {
    std::vector<ScreenReader::ShownButton> buttons = ScreenReader::Buttons(runtime_);
    auto found = std::find_if(buttons.begin(), buttons.end(),
                              [&](const auto& shown) { return shown.caption == caption; });
    if (found == buttons.end()) {
        std::string shown;
        for (const auto& button : buttons) {
            shown += (shown.empty() ? "\"" : ", \"") + button.caption + "\"";
        }
        return Error{"No button \"" + caption +
                     "\" is on the screen (shown: " + (shown.empty() ? "none" : shown) + ")"};
    }
    Tap(found->centre, afterFrame);
    return {};
}

}  // namespace Engine
