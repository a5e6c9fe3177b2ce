#include "engine/app/ConsoleFrontEnd.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/app/Runtime.h"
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
                                 SettleOptions options)
    : runtime_(runtime), input_(input), output_(output), driver_(runtime, options) {}

void ConsoleFrontEnd::Run() {
    std::string shown;
    std::string line;
    while (true) {
        driver_.Settle();
        std::string screen = driver_.ScreenText();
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
            output_ << (buttons.empty()
                            ? std::string("Nothing to choose now; q quits.")
                            : "Type a number from 1 to " + std::to_string(buttons.size()) + ", or q to quit.")
                    << '\n';
            continue;
        }
        driver_.Tap(buttons[chosen - 1].centre);
    }
    runtime_.Quit();
}

}  // namespace Engine
