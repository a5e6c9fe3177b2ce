#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextRun.h"

namespace Engine {

// Splits label markup into styled runs. Recognised tags, each closed by its own closing tag and
// nestable: <b>, <i>, <u>, <s>, <color=#RRGGBB>, <color=#RRGGBBAA>, <size=N> (N a positive number).
// <br> and "\n" end a line. A closing tag closes the innermost open tag of its name, even across
// others. Anything else that looks like a tag (unknown, malformed, unmatched, unterminated) is shown
// as the literal text it is: markup never fails to parse. Tags nested deeper than
// richTextMaximumNesting are shown as text too, with their closing tags, and logged once per call.
std::vector<TextRun> ParseRichText(std::string_view markup);

// The most tags that style text at once; deeper nesting is a writer's mistake, not a layout.
inline constexpr std::size_t richTextMaximumNesting = 64;

// The deepest nesting of recognised tags in `markup`, those beyond the limit included.
std::size_t RichTextNesting(std::string_view markup);

// Text shown exactly as written, for text from outside the game's own markup: only "\n" ends a line.
std::vector<TextRun> ParsePlainText(std::string_view text);

// The text a plain console shows: recognised tags removed, line breaks as "\n", literal text kept. Nesting
// beyond the limit is shown as ParseRichText shows it, without a log line.
std::string StripTags(std::string_view markup);

}  // namespace Engine
