/*
 * Plays the game as a text dialogue. Each round lets the driver settle the runtime, renders the
 * visible texts and buttons into one string, prints it if it differs from the last, and reads a
 * line; a valid number becomes a tap through the driver, and the next round settles again. Notices
 * take a path of their own: a callback handed to the driver prints them, and the screen text
 * leaves them out.
 */
#include "engine/app/ConsoleFrontEnd.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/ui/PassageReporter.h"
#include "engine/ui/ScreenReader.h"

namespace Engine {
namespace {

constexpr int defaultWidth = 80;

// A carriage return is stripped too, so "q\r" from input with Windows line ends still quits. A
// line of blanks gives an empty string.
std::string Trim(const std::string& line) {
    std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

// Columns on a terminal: one a character, counted in UTF-8 lead bytes.
std::size_t Columns(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a character and are skipped: "é" is the two bytes C3 A9
    // and counts as one column.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Lines of at most `width` columns, broken only where `separator` stands, so no word is ever cut; a word
// wider than the line has one of its own. Line breaks in the text are kept.
std::vector<std::string> Wrap(std::string_view text, std::size_t width, std::string_view separator = " ") {
    std::vector<std::string> lines;
    std::size_t paragraphStart = 0;
    // With <=, an empty text or one ending in a line break still gives an empty last line, so the
    // result holds at least one line.
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = std::min(text.find('\n', paragraphStart), text.size());
        std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        paragraphStart = paragraphEnd + 1;
        std::string line;
        auto finish = [&] {
            // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is
            // erased.
            line.erase(line.find_last_not_of(' ') + 1);
            lines.push_back(std::move(line));
            line.clear();
        };
        std::size_t wordStart = 0;
        while (wordStart <= paragraph.size()) {
            std::size_t wordEnd = std::min(paragraph.find(separator, wordStart), paragraph.size());
            std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
            wordStart = wordEnd + separator.size();
            // At width 7, "ab cd efg" first fills "ab cd" (2 + 1 + 2 = 5); "efg" would make 5 + 1
            // + 3 = 9, so it starts the next line. An empty word, from two separators in a row,
            // keeps its separator only inside a line where it fits.
            if (line.empty()) {
                line = word;
            } else if (Columns(line) + Columns(separator) + Columns(word) <= width) {
                line.append(separator).append(word);
            } else if (!word.empty()) {
                finish();
                line = word;
            }
        }
        finish();
    }
    return lines;
}

}  // namespace

ConsoleFrontEnd::ConsoleFrontEnd(Runtime& runtime, std::istream& input, std::ostream& output,
                                 ConsoleOptions options)
    : runtime_(runtime),
      input_(input),
      output_(output),
      options_(std::move(options)),
      driver_(runtime, options_.settle) {}

int ConsoleFrontEnd::TerminalWidth(int descriptor) {
    winsize size{};
    // A pipe or a file, or a terminal that reports 0 columns, falls through to COLUMNS.
    if (::isatty(descriptor) == 1 && ::ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    if (const char* columns = std::getenv("COLUMNS"); columns != nullptr) {
        std::string_view text(columns);
        int width = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
        // The number must fill the whole value: "100" is taken, "100x" is not.
        if (error == std::errc() && end == text.data() + text.size() && width > 0) {
            return width;
        }
    }
    return defaultWidth;
}

// Walks up from the object itself, so a label at any depth under a listed name belongs to the
// notice.
bool ConsoleFrontEnd::InNotice(const Object& object) const {
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        if (std::find(options_.notices.begin(), options_.notices.end(), at->Name()) !=
            options_.notices.end()) {
            return true;
        }
    }
    return false;
}

void ConsoleFrontEnd::ShowNotice() {
    if (options_.notices.empty()) {
        return;
    }
    std::string notice;
    for (const std::string& text :
         ScreenReader::Texts(runtime_, [this](const Object& object) { return InNotice(object); })) {
        notice += (notice.empty() ? "" : " ") + text;
    }
    if (!notice.empty() && notice != notice_) {
        for (const std::string& line : Wrap(notice, static_cast<std::size_t>(options_.width))) {
            output_ << line << '\n';
        }
    }
    // Stored even when empty, so a notice that goes away and returns with the same words is
    // printed again.
    notice_ = std::move(notice);
}

// Builds the text without printing it, so that Run can compare it with what was last shown.
std::string ConsoleFrontEnd::Screen() const {
    const auto width = static_cast<std::size_t>(std::max(options_.width, 1));
    std::ostringstream screen;
    auto print = [&](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            screen << line << '\n';
        }
    };
    const auto* reporter = runtime_.FindObjectOfType<PassageReporter>();
    const Object* hud = reporter != nullptr ? reporter->HeadsUpDisplay() : nullptr;
    if (hud != nullptr) {
        // One place for the values on every screen: the top, as one row of "name value" items, set closer
        // than the screen reader sets them so that a row of six fits in 80 columns.
        constexpr std::string_view itemSeparator = "  ";
        std::string values;
        for (const std::string& row : ScreenReader::Texts(runtime_, [&](const Object& object) {
                 return ScreenReader::Within(object, hud) && !InNotice(object);
             })) {
            // Rows are cut into items and joined again with the narrower separator, which is also
            // where Wrap may break, so a name is not parted from its value.
            for (std::size_t start = 0; start <= row.size();) {
                std::size_t end = std::min(row.find(ScreenReader::rowSeparator, start), row.size());
                values.append(values.empty() ? "" : itemSeparator).append(row, start, end - start);
                start = end + ScreenReader::rowSeparator.size();
            }
        }
        print(Wrap(values, width, itemSeparator));
        screen << '\n';
    }
    for (const std::string& text : ScreenReader::Texts(runtime_, [&](const Object& object) {
             return !(hud != nullptr && ScreenReader::Within(object, hud)) && !InNotice(object);
         })) {
        print(Wrap(text, width));
    }
    int number = 0;
    for (const ScreenReader::ShownButton& button : ScreenReader::Buttons(runtime_)) {
        std::string label = "  " + std::to_string(++number) + ") ";
        const std::string hanging(label.size(), ' ');
        // The label "  1) " takes 5 columns, which leaves 75 of 80 for the caption, and later
        // lines are indented by the same 5. When the label fills the width, 1 is used, since the
        // unsigned subtraction would wrap round.
        std::vector<std::string> lines =
            Wrap(button.caption, width > label.size() ? width - label.size() : 1);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            screen << (i == 0 ? label : hanging) << lines[i] << '\n';
        }
    }
    return screen.str();
}

void ConsoleFrontEnd::Run() {
    auto watch = [this] { ShowNotice(); };
    std::string shown;
    std::string line;
    while (true) {
        driver_.Settle(watch);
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
        // No frame has run since Screen numbered the buttons from this same list, so number n is
        // entry n - 1.
        std::vector<ScreenReader::ShownButton> buttons = ScreenReader::Buttons(runtime_);
        std::size_t chosen = 0;
        std::istringstream number(line);
        // The digits must end the line: "2" passes, while "2x" and "2 3" leave something unread
        // and are refused.
        if (!(number >> chosen) || !number.eof() || chosen < 1 || chosen > buttons.size()) {
            output_ << (buttons.empty()
                            ? std::string("Nothing to choose now; q quits.")
                            : "Type a number from 1 to " + std::to_string(buttons.size()) + ", or q to quit.")
                    << '\n';
            continue;
        }
        driver_.TapButton(buttons[chosen - 1], watch);
    }
    runtime_.Quit();
}

}  // namespace Engine
