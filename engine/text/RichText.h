#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextRun.h"

namespace Engine {

// Splits label markup into styled runs. Recognised tags, each closed by its own closing tag and
// nestable: <b>, <i>, <u>, <s>, <color=#RRGGBB>, <color=#RRGGBBAA>, <size=N> (N a positive number).
// <br> and "\n" end a line. A closing tag closes the innermost open tag of its name, even across
// others. Anything else that looks like a tag (unknown, malformed, unmatched, unterminated) is shown
// as the literal text it is: markup never fails to parse.
std::vector<TextRun> ParseRichText(std::string_view markup);

// Text shown exactly as written, for text from outside the game's own markup: only "\n" ends a line.
std::vector<TextRun> ParsePlainText(std::string_view text);

// The text a plain console shows: recognised tags removed, line breaks as "\n", literal text kept.
std::string StripTags(std::string_view markup);

}  // namespace Engine
