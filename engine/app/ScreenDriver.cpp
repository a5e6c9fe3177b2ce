/*
 * Drives the runtime by running its frames directly, with each one going through a single helper
 * that calls the hook afterwards, so settling, tapping and waiting all report frames alike. A tap
 * comes down to a canvas point, pressed and released over two frames; the caption and pick
 * variants first take that point from a fresh reading of the buttons. Neither kind waits for the
 * screen beforehand, so a caller settles it first or uses the variant that waits for a still
 * button.
 */
#include "engine/app/ScreenDriver.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/app/SettleWatch.h"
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
    return ScreenText(ScreenReader::Read(runtime_));
}

std::string ScreenDriver::ScreenText(const ScreenReader::Reading& reading) {
    std::string screen;
    for (const std::string& text : reading.texts) {
        screen.append(text).push_back('\n');
    }
    int number = 0;
    for (const ScreenReader::ShownButton& button : reading.buttons) {
        // The count goes up before it is printed, so the first button is 1, the same base
        // AimAtPick counts from.
        screen.append("  ")
            .append(std::to_string(++number))
            .append(") ")
            .append(button.caption)
            .push_back('\n');
    }
    return screen;
}

void ScreenDriver::Settle(const FrameHook& afterFrame) {
    // Made before the first frame, so that a change in that frame counts as one and the longest
    // wait is measured from here.
    SettleWatch watch(runtime_, options_);
    while (!watch.TimedOut()) {
        Frame(afterFrame);
        // Asked after every frame and its hook. Running out of time ends the loop without an
        // error, so the caller isn't told which of the two happened.
        if (watch.Settled()) {
            return;
        }
    }
}

void ScreenDriver::Tap(Vector2 canvasPoint, const FrameHook& afterFrame) {
    runtime_.Pointer().Press(canvasPoint);
    // The frame between press and release lets the runtime see the pointer held; the hook
    // therefore runs twice for each tap.
    Frame(afterFrame);
    runtime_.Pointer().Release(canvasPoint);
    Frame(afterFrame);
}

void ScreenDriver::TapButton(const ScreenReader::ShownButton& button, const FrameHook& afterFrame) {
    Tap(ScreenReader::BringIntoView(runtime_, button), afterFrame);
}

namespace {

// The caption must match exactly. Of several buttons with the same caption the first is taken, so
// the others can be reached only by number. The result is a copy and doesn't depend on the list.
std::optional<ScreenReader::ShownButton> Shown(const std::vector<ScreenReader::ShownButton>& buttons,
                                               const std::string& caption) {
    auto found = std::find_if(buttons.begin(), buttons.end(),
                              [&](const auto& shown) { return shown.caption == caption; });
    return found != buttons.end() ? std::optional(*found) : std::nullopt;
}

// `wanted` is a quoted caption or "number N".
Error NotShown(const std::string& wanted, const std::vector<ScreenReader::ShownButton>& buttons) {
    std::string shown;
    for (const auto& button : buttons) {
        // Captions Yes and No are listed as "Yes", "No": the separator is added only once
        // something is in the list.
        shown += (shown.empty() ? "\"" : ", \"") + button.caption + "\"";
    }
    return Error{"No button " + wanted + " is on the screen (shown: " + (shown.empty() ? "none" : shown) +
                 ")"};
}

}  // namespace

Result<Vector2> ScreenDriver::AimAtCaption(const std::string& caption) {
    std::vector<ScreenReader::ShownButton> buttons = ScreenReader::Buttons(runtime_);
    auto found = Shown(buttons, caption);
    if (!found) {
        return NotShown("\"" + caption + "\"", buttons);
    }
    return ScreenReader::BringIntoView(runtime_, *found);
}

Result<Vector2> ScreenDriver::AimAtPick(int pick) {
    std::vector<ScreenReader::ShownButton> buttons = ScreenReader::Buttons(runtime_);
    // Numbers below 1 are refused before the cast, which would turn a negative one into a huge
    // index. With three buttons, picks 1 to 3 become indexes 0 to 2.
    if (pick < 1 || static_cast<std::size_t>(pick) > buttons.size()) {
        return NotShown("number " + std::to_string(pick), buttons);
    }
    return ScreenReader::BringIntoView(runtime_, buttons[static_cast<std::size_t>(pick) - 1]);
}

Result<void> ScreenDriver::TapCaption(const std::string& caption, const FrameHook& afterFrame) {
    auto aimed = AimAtCaption(caption);
    if (!aimed) {
        // A failed aim returns before any press, so no frame has run and the hook has not been
        // called.
        return aimed.Failure();
    }
    Tap(aimed.Value(), afterFrame);
    return {};
}

Result<void> ScreenDriver::TapPick(int pick, const FrameHook& afterFrame) {
    auto aimed = AimAtPick(pick);
    if (!aimed) {
        return aimed.Failure();
    }
    Tap(aimed.Value(), afterFrame);
    return {};
}

Result<void> ScreenDriver::TapCaptionWhenStill(const std::string& caption, double longestWaitSeconds,
                                               const FrameHook& afterFrame) {
    const double start = runtime_.Time().unscaledTime;
    std::optional<Vector2> lastCentre;
    double stillSince = start;
    while (true) {
        const double now = runtime_.Time().unscaledTime;
        std::vector<ScreenReader::ShownButton> buttons = ScreenReader::Buttons(runtime_);
        auto found = Shown(buttons, caption);
        std::optional<Vector2> centre = found ? std::optional(found->centre) : std::nullopt;
        // The still time starts over while the button is missing, has moved since the last reading
        // or a tween is active. The first sighting counts as a move. With a settle time of 1
        // second, a button that last moves at 2.5 seconds is tapped at the first reading from 3.5
        // on.
        if (!centre || centre != lastCentre || runtime_.Tweens().ActiveCount() > 0) {
            lastCentre = centre;
            stillSince = now;
        } else if (now - stillSince >= options_.settleSeconds) {
            TapButton(*found, afterFrame);
            return {};
        }
        // Checked after the chance to tap, so a button that becomes still just as the wait ends is
        // tapped, not reported.
        if (now - start >= longestWaitSeconds) {
            return NotShown("\"" + caption + "\"", buttons);
        }
        Frame(afterFrame);
    }
}

}  // namespace Engine
