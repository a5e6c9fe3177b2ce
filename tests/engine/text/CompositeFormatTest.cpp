/*
 * Checks the formatter that replaces numbered placeholders such as {0,-6} with arguments, using
 * tables of a format, its arguments, the expected text and the expected errors. One parameterised
 * test runs all the tables; separate tests cover the width limit and a very long text. Formatting
 * never stops at a fault: the result carries both the text and a list of errors, and the two are
 * checked together.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/text/CompositeFormat.h"

namespace Engine {
namespace {

// One row of the tables. An empty errors list is itself an expectation: the format must produce no
// complaint.
struct Case {
    std::string format;
    std::vector<std::string> arguments;
    std::string text;
    std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then show the format instead of raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << '"' << c.format << '"';
}

// Arguments left unused are no error, and a format after the colon changes nothing for text.
// Spaces around the index and the alignment are allowed: in "[{0 , -4 :x}]" the width -4 aligns
// "ab" to the left and adds two spaces.
const Case fills[] = {
    {"", {}, "", {}},
    {"no placeholders", {"x"}, "no placeholders", {}},
    {"{0} и {1}, снова {0}", {"Анна", "Билл"}, "Анна и Билл, снова Анна", {}},
    {"{1}{0}", {"a", "b"}, "ba", {}},
    {"only {0}", {"first", "unused", "also unused"}, "only first", {}},
    {"{00}", {"leading zeros"}, "leading zeros", {}},
    {"{0:N2} {0:}", {"text"}, "text text", {}},
    {"[{0 , -4 :x}]", {"ab"}, "[ab  ]", {}},
};

// Widths count characters, so Cyrillic pads exactly like Latin.
const Case widths[] = {
    {"[{0,6}]", {"Мир"}, "[   Мир]", {}},   {"[{0,-6}]", {"Мир"}, "[Мир   ]", {}},
    {"[{0, 6}]", {"abc"}, "[   abc]", {}},  {"[{0,2}]", {"longer"}, "[longer]", {}},
    {"[{0,0}|{0,-0}]", {"x"}, "[x|x]", {}}, {"[{0,-3}]", {""}, "[   ]", {}},
};

// Doubled braces are read in pairs from the left: "{{{0}}}" is a literal "{", then the placeholder
// {0}, then a literal "}", which gives "{x}".
const Case escapes[] = {
    {"{{0}}", {"x"}, "{0}", {}},
    {"{{{0}}}", {"x"}, "{x}", {}},
    {"}}{{", {}, "}{", {}},
};

// Each fault stays in the text exactly as written, gets one error, and formatting goes on.
const Case malformed[] = {
    {"ab{0}{3}", {"x", "y"}, "abx{3}", {"placeholder {3} at character 6 has no value (2 values)"}},
    {"Привет, {1,5}!", {"x"}, "Привет, {1,5}!", {"placeholder {1,5} at character 9 has no value (1 value)"}},
    {"{0}", {}, "{0}", {"placeholder {0} at character 1 has no value (0 values)"}},
    {"{99999999999999999999999}",
     {"x"},
     "{99999999999999999999999}",
     {"placeholder {99999999999999999999999} at character 1 has no value (1 value)"}},
    {"a } b {0}", {"x"}, "a } b x", {"unmatched \"}\" at character 3 (write \"}}\" for a brace)"}},
    {"end {", {}, "end {", {"malformed placeholder at character 5: \"{\" has no closing \"}\""}},
    {"{0 and {0}",
     {"x"},
     "{0 and x",
     {"malformed placeholder at character 1: \"{0 and \" has no closing \"}\""}},
    {"Ёж{}", {}, "Ёж{}", {"malformed placeholder at character 3: \"{}\": there is no index"}},
    {"{name} {0}",
     {"x"},
     "{name} x",
     {"malformed placeholder at character 1: \"{name}\": the index must be a whole number right after "
      "\"{\""}},
    {"{ 0}",
     {"x"},
     "{ 0}",
     {"malformed placeholder at character 1: \"{ 0}\": the index must be a whole number right after \"{\""}},
    {"{-1}",
     {"x"},
     "{-1}",
     {"malformed placeholder at character 1: \"{-1}\": the index must be a whole number right after \"{\""}},
    {"{0,}",
     {"x"},
     "{0,}",
     {"malformed placeholder at character 1: \"{0,}\": the alignment after \",\" must be a whole number"}},
    {"{0,- 5}",
     {"x"},
     "{0,- 5}",
     {"malformed placeholder at character 1: \"{0,- 5}\": the alignment after \",\" must be a whole number"}},
    {"{0x}",
     {"x"},
     "{0x}",
     {"malformed placeholder at character 1: \"{0x}\": unexpected \"x\" after the index"}},
    {"{0,5 ж}",
     {"x"},
     "{0,5 ж}",
     {"malformed placeholder at character 1: \"{0,5 ж}\": unexpected \"ж\" after the alignment"}},
    {"}{0}{",
     {"x"},
     "}x{",
     {"unmatched \"}\" at character 1 (write \"}}\" for a brace)",
      "malformed placeholder at character 5: \"{\" has no closing \"}\""}},
};

class CompositeFormatTest : public testing::TestWithParam<Case> {};

TEST_P(CompositeFormatTest, Formats) {
    const Case& c = GetParam();
    const CompositeFormatResult result = FormatComposite(c.format, c.arguments);
    EXPECT_EQ(result.text, c.text);
    // Errors are compared in order and by exact wording. Positions count characters from 1, not
    // bytes: in "Привет, {1,5}!" eight characters come before the brace, so the error says 9,
    // although the Cyrillic letters take two bytes each.
    EXPECT_EQ(result.errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Fills, CompositeFormatTest, testing::ValuesIn(fills));
INSTANTIATE_TEST_SUITE_P(Widths, CompositeFormatTest, testing::ValuesIn(widths));
INSTANTIATE_TEST_SUITE_P(Escapes, CompositeFormatTest, testing::ValuesIn(escapes));
INSTANTIATE_TEST_SUITE_P(Malformed, CompositeFormatTest, testing::ValuesIn(malformed));

TEST(CompositeFormatLimitTest, AbsurdWidthIsCappedAndReported) {
    const std::vector<std::string> arguments{"x"};
    // The second width has far too many digits for an integer. It must be capped like the first,
    // with its sign still choosing the side.
    const struct {
        std::string format;
        bool leftAligned;
    } cases[] = {{"{0,1000000}", false}, {"{0,-99999999999999999999}", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const CompositeFormatResult result = FormatComposite(c.format, arguments);
        ASSERT_EQ(result.text.size(), compositeFormatMaximumWidth);
        // The text is 1000 characters wide, so a right-aligned "x" stands at index 999 and a
        // left-aligned one at index 0.
        EXPECT_EQ(result.text.find('x'), c.leftAligned ? 0 : compositeFormatMaximumWidth - 1);
        EXPECT_EQ(result.errors,
                  std::vector<std::string>{"placeholder " + c.format +
                                           " at character 1 asks for a width over 1000; padded to 1000"});
    }
}

// A long text of placeholders, each fault still placed at its own character (the "é" counts as one).
TEST(CompositeFormatLimitTest, EveryPlaceholderOfALongTextIsFilledOrPlaced) {
    constexpr std::size_t count = 100'000;
    const std::vector<std::string> arguments{"a"};
    std::string format;
    std::string expected;
    for (std::size_t i = 0; i < count; ++i) {
        // Even pieces can be filled; odd ones ask for a second argument that does not exist and
        // stay as written. Each piece is 4 characters but 5 bytes long, so a position counted in
        // bytes would soon be off: the first fault would be at 8 instead of 6.
        format += i % 2 == 0 ? "\u00e9{0}" : "\u00e9{1}";
        expected += i % 2 == 0 ? "\u00e9a" : "\u00e9{1}";
    }
    const CompositeFormatResult result = FormatComposite(format, arguments);
    EXPECT_EQ(result.text, expected);
    // Asserted rather than expected, because front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(result.errors.size(), count / 2);
    EXPECT_EQ(result.errors.front(), "placeholder {1} at character 6 has no value (1 value)");
    // The last piece has index 99,999, which is odd and so a fault. 4 * 99,999 characters come
    // before it, then the "é", so its brace is character 399,998.
    EXPECT_EQ(result.errors.back(),
              fmt::format("placeholder {{1}} at character {} has no value (1 value)", 4 * (count - 1) + 2));
}

}  // namespace
}  // namespace Engine
