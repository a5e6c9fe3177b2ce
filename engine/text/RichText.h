#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace Engine {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::optional<Color> color{};  // none: the label's own colour
    std::optional<float> size{};   // in the label's font units; none: the label's own size
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style. Neighbouring text in the same style is always one run.
struct TextRun {
    std::string text;
    TextStyle style;
    // The line ends after this run; an empty run with a break is an empty line (or a break right
    // after another one).
    bool lineBreakAfter = false;
    bool operator==(const TextRun&) const = default;
};

// Splits label markup into styled runs. Recognised tags, each closed by its own closing tag and
// nestable: <b>, <i>, <u>, <s>, <color=#RRGGBB>, <color=#RRGGBBAA>, <size=N> (N a positive number).
// <br> and "\n" end a line. A closing tag closes the innermost open tag of its name, even across
// others. Anything else that looks like a tag (unknown, malformed, unmatched, unterminated) is shown
// as the literal text it is: markup never fails to parse.
std::vector<TextRun> ParseRichText(std::string_view markup);

// The text a plain console shows: recognised tags removed, line breaks as "\n", literal text kept.
std::string StripTags(std::string_view markup);

}  // namespace Engine
