#include "engine/app/ConsoleFrontEnd.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/ScreenReader.h"

namespace Engine {
namespace {

std::string Trim(const std::string& line) {
    std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

}  // namespace

ConsoleFrontEnd::ConsoleFrontEnd(Runtime& runtime, std::istream& input, std::ostream& output,
                                 ConsoleOptions options)
    : runtime_(runtime), input_(input), output_(output), options_(options) {}

std::string ConsoleFrontEnd::Screen() const {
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

void ConsoleFrontEnd::Settle() {
    double start = runtime_.Time().unscaledTime;
    double stableSince = start;
    std::string last = Screen();
    while (runtime_.Time().unscaledTime - start < options_.longestWaitSeconds) {
        runtime_.Frame();
        std::string now = Screen();
        if (now != last || runtime_.Tweens().ActiveCount() > 0) {
            stableSince = runtime_.Time().unscaledTime;
            last = std::move(now);
            continue;
        }
        // A screen without buttons waits for something to happen, up to the longest wait.
        bool canAct = !ScreenReader::Buttons(runtime_).empty();
        if (canAct && runtime_.Time().unscaledTime - stableSince >= options_.settleSeconds) {
            return;
        }
    }
}

void ConsoleFrontEnd::Run() {
    std::string shown;
    std::string line;
    while (true) {
        Settle();
        std::string screen = Screen();
        if (screen != shown) {
            output_ << "\n" << screen;
            shown = screen;
        }
        output_ << "> " << std::flush;
        if (!std::getline(input_, line)) {
            output_ << '\n';
            break;
        }
        line = Trim(line);
        if (line == "q") {
            break;
        }
        if (line.empty()) {
            continue;
        }
        std::vector<ScreenReader::ShownButton> buttons = ScreenReader::Buttons(runtime_);
        std::size_t chosen = 0;
        std::istringstream number(line);
        if (!(number >> chosen) || !number.eof() || chosen < 1 || chosen > buttons.size()) {
            output_ << (buttons.empty() ? std::string("Nothing to choose now; q quits.")
                                        : "Type a number from 1 to " + std::to_string(buttons.size()) +
                                              ", or q to quit.")
                    << '\n';
            continue;
        }
        Vector2 centre = buttons[chosen - 1].centre;
        runtime_.Pointer().Press(centre);
        runtime_.Frame();
        runtime_.Pointer().Release(centre);
        runtime_.Frame();
    }
    runtime_.Quit();
}

}  // namespace Engine
