/*
 * Pins down the text helpers of the game through tables of input and expected result: short money
 * amounts, number parsing, cutting text between markers, removing story markup, counting phrases
 * and measuring wrapped height. Each table is walked by one loop or one parameterised test, and
 * the failing input is printed with the failure. Where a helper can find nothing or refuse its
 * input, the expected value is an empty optional, which stays distinct from a zero or an empty
 * string. Several tables also run a second helper that must give the same answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/choices/StringExtensions.h"
#include "tests/engine/ui/FixedWidthFonts.h"

namespace {

using Game::StringComparison;
using Game::StringExtensions;

// One amount and the exact text it must become; the number is a float, so large literals are
// already rounded to the nearest float before the call.
struct MoneyCase {
    float num;
    const char* text;
};

class ToMBTTest : public testing::TestWithParam<MoneyCase> {};

TEST_P(ToMBTTest, WritesTheShortMoneyFormat) {
    EXPECT_EQ(StringExtensions::ToMBT(GetParam().num), GetParam().text) << GetParam().num;
}

// The suffix changes just above 999, so 999 stays plain while 999.5 becomes 1K. Within a suffix
// the number is rounded to a whole with halves away from zero: 2500000 is 2.5 million and gives
// 3M, where rounding halves to even would give 2M. Rounding does not move a value up to the next
// suffix, hence 1000K for 999999. Amounts below the first bound keep their fraction.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ToMBTTest,
    testing::Values(
        MoneyCase{0, "0"}, MoneyCase{-0.0f, "0"}, MoneyCase{999, "999"}, MoneyCase{-999, "-999"},
        MoneyCase{999.5f, "1K"}, MoneyCase{1000, "1K"}, MoneyCase{1499, "1K"}, MoneyCase{1500, "2K"},
        MoneyCase{-1500, "-2K"}, MoneyCase{999999, "1000K"}, MoneyCase{1000000, "1M"},
        MoneyCase{2500000, "3M"},
        // Cut to 7 digits first (2500000), so the half rounds up; the raw value would give 2M.
        MoneyCase{2499999.5f, "3M"}, MoneyCase{1e9f, "1000M"}, MoneyCase{5e9f, "5B"},
        // 1e12f is 999999995904, which is not above the bound and reads 1000000000000 in 7 digits.
        MoneyCase{1e12f, "1000B"}, MoneyCase{1.5e12f, "2T"}, MoneyCase{-1e13f, "-10T"},
        MoneyCase{12.5f, "12.5"}, MoneyCase{-12.5f, "-12.5"}, MoneyCase{123.456f, "123.456"},
        // 1.2578125 is exact in a float: the 7-digit cut takes its half away from zero.
        MoneyCase{1.2578125f, "1.257813"}, MoneyCase{0.0001f, "0.0001"}, MoneyCase{0.00001f, "1E-05"},
        MoneyCase{std::numeric_limits<float>::infinity(), "Infinity"},
        MoneyCase{-std::numeric_limits<float>::infinity(), "-Infinity"},
        MoneyCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}));

struct IntCase {
    std::optional<std::string_view> value;
    std::optional<std::int32_t> number;
};

// An empty result means refusal. Blanks are accepted around the number but not inside it, and one
// sign at most. The range ends are strict: -2147483648 is the lowest 32-bit value and passes,
// while 2147483648 is one above the highest and is refused rather than wrapped.
TEST(StringExtensionsTest, ToIntTakesDecimalDigitsWithSignAndBlanks) {
    const IntCase cases[] = {
        {" 42 ", 42}, {"\t-7\n", -7},
        {"+7", 7},    {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"4.2", {}},  {std::nullopt, {}},
        {"", {}},     {"2147483648", {}},
        {"1 2", {}},  {"-", {}},
        {"+-1", {}},  {"0x10", {}},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(StringExtensions::ToInt(c.value), c.number) << (c.value ? *c.value : "(absent)");
    }
}

struct DoubleCase {
    std::optional<std::string_view> value;
    std::optional<double> number;
};

// Commas are accepted among the digits before the point, but not in front of the first digit or
// after the point. A number too large for a double becomes infinity and one too small becomes 0;
// neither counts as a refusal. The comparison is exact, with no tolerance.
TEST(StringExtensionsTest, ToDoubleTakesSignPointExponentAndThousands) {
    const double infinity = std::numeric_limits<double>::infinity();
    const DoubleCase cases[] = {
        {"1,234.5", 1234.5},
        {" -1.5e3 ", -1500},
        {".5", 0.5},
        {"5.", 5},
        {"+2E-2", 0.02},
        {"Infinity", infinity},
        {"-infinity", -infinity},
        {"1e400", infinity},
        {"1e-400", 0},
        {"1e", {}},
        {",5", {}},
        {"1.5,0", {}},
        {"1.2.3", {}},
        {"abc", {}},
        {"", {}},
        {std::nullopt, {}},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(StringExtensions::ToDouble(c.value), c.number) << (c.value ? *c.value : "(absent)");
    }
    // NaN is not equal to itself, so it cannot go in the table, where EXPECT_EQ would fail even on
    // the right result.
    EXPECT_TRUE(std::isnan(StringExtensions::ToDouble("NaN").value()));
}

// An absent from means the slice starts at the beginning of the text; an absent slice means that a
// marker was not found, unlike an empty slice, where both were found side by side.
struct SliceCase {
    std::string_view value;
    std::optional<std::string_view> from;
    std::string_view to;
    std::optional<std::string> slice;
};

// The end marker is searched only after the start marker. An empty marker matches on the spot:
// with from "a" and an empty end, "abc" gives an empty slice, not a missing one.
TEST(StringExtensionsTest, SliceTakesWhatLiesBetweenTheFirstMarkers) {
    const std::string_view info = "(set: $Location= Downtown)(set: $Image= hall)";
    const SliceCase cases[] = {
        {info, "(set: $Image= ", ")", "hall"},
        {info, "(set: $Location= ", ")", "Downtown"},
        {info, "(set: $Music= ", ")", std::nullopt},
        {"(set: $Image= hall", "(set: $Image= ", ")", std::nullopt},
        // The closing marker must follow the opening one.
        {"x)(a", "(", ")", std::nullopt},
        {"abc)def)", std::nullopt, ")", "abc"},
        {"abc", "", "b", "a"},
        {"abc", "a", "", ""},
        {"a[b]c[d]", "[", "]", "b"},
    };
    for (const SliceCase& c : cases) {
        EXPECT_EQ(StringExtensions::Slice(c.value, c.from, c.to), c.slice) << c.value;
        // Substring is given the start marker itself, so the row without one is left out; for the
        // others it must agree with Slice.
        if (c.from) {
            EXPECT_EQ(StringExtensions::Substring(c.value, *c.from, c.to), c.slice) << c.value;
        }
    }
}

// The edit is a plain function pointer, which the lambdas below convert to only as long as they
// capture nothing.
struct EditCase {
    const char* what;
    std::string (*edit)(std::string);
    std::string value;
    std::string result;
};

// The trailing cut has an order: line feeds go first, then tabs. "ab\t\n" loses the line feed and
// then the tab that it uncovered, while "ab\n\t" ends in a tab at the first step, so only that tab
// goes and the line feed stays.
TEST(StringExtensionsTest, RemovalsCutMarkedStretchesAndTrailingCharacters) {
    const EditCase cases[] = {
        {"every parenthesised stretch goes, the blanks stay",
         [](std::string v) { return StringExtensions::RemoveSlices(std::move(v), "(", ")"); },
         "a (b) c (d) e", "a  c  e"},
        {"an earlier copy of the slice's text stays",
         [](std::string v) { return StringExtensions::RemoveSlices(std::move(v), "(", ")"); }, "b (b) c",
         "b  c"},
        {"one slice only, at the place it was found",
         [](std::string v) { return StringExtensions::RemoveSlice(std::move(v), "(", ")"); }, "b(b)y(c)z",
         "by(c)z"},
        {"an empty slice leaves only the pairs to remove",
         [](std::string v) { return StringExtensions::RemoveSlice(std::move(v), "(", ")"); }, "()(a)()",
         "(a)"},
        {"no slice leaves the text",
         [](std::string v) { return StringExtensions::RemoveSlice(std::move(v), "(", ")"); }, "a)(b", "a)(b"},
        {"both sides empty remove nothing",
         [](std::string v) { return StringExtensions::RemoveSlices(std::move(v), "", ""); }, "abc", "abc"},
        {"game text loses macros, links and final line feeds",
         [](std::string v) { return StringExtensions::ConfigureGameText(std::move(v)); },
         "Hello (set: $x= 1)(if: $y)[[Go->Next]]\n\n", "Hello "},
        {"conditional text keeps other parentheses",
         [](std::string v) { return StringExtensions::ConfigureIfLevels(std::move(v)); },
         "Hi (set: $x= 1)(if: $y)[[Go]]\n", "Hi (if: $y)"},
        {"tab then line feed both go",
         [](std::string v) { return StringExtensions::RemoveNewLines(std::move(v)); }, "ab\t\n", "ab"},
        {"line feed before a final tab stays",
         [](std::string v) { return StringExtensions::RemoveNewLines(std::move(v)); }, "ab\n\t", "ab\n"},
        {"only the end is touched",
         [](std::string v) { return StringExtensions::RemoveNewLines(std::move(v)); }, "\na\tb\n\n",
         "\na\tb"},
    };
    for (const EditCase& c : cases) {
        EXPECT_EQ(c.edit(c.value), c.result) << c.what;
    }
}

struct PhraseCase {
    std::string_view value;
    std::string_view needle;
    std::int32_t count;
};

// A match needs a word boundary at both ends, so "cat" counts once in "concat cat cats". In "a(x
// b" the step from the letter to the parenthesis is a boundary; in "a (x b" a blank and a
// parenthesis meet, neither is a word character, and nothing is counted. Cyrillic letters are
// matched without case as well.
TEST(StringExtensionsTest, PhrasesNumberCountsWholeWordsIgnoringCase) {
    const PhraseCase cases[] = {
        {"the cat and The CAT", "cat", 2},
        {"concat cat cats", "cat", 1},
        {"cat_cat", "cat", 0},  // "_" is a word character
        {"Привет, ПРИВЕТ! приветик", "привет", 2},
        {"a.b a.b axb", "a.b", 2},  // the needle is literal
        {"aa aa aaa", "aa", 2},
        {"", "cat", 0},
        // A needle that starts with punctuation needs a word character before it for the boundary.
        {"a(x b", "(x", 1},
        {"a (x b", "(x", 0},
    };
    for (const PhraseCase& c : cases) {
        EXPECT_EQ(StringExtensions::PhrasesNumber(c.value, c.needle), c.count)
            << c.value << " / " << c.needle;
    }
}

struct RangesCase {
    std::string_view value;
    std::string_view start;
    std::string_view end;
    StringComparison comparison;
    std::vector<std::string> ranges;
};

// The comparison applies to both markers. In the last row the lower-case start finds "ПРИВЕТ" and
// the upper-case end finds the final "р", leaving "ми". Under Ordinal, "(SET: $" is no start at
// all, so only B is collected.
TEST(StringExtensionsTest, RangesCollectEveryStretchBetweenMarkers) {
    const RangesCase cases[] = {
        {"Intro (set: $A= 1) and (set: $B= two)",
         "(set: $",
         "=",
         StringComparison::OrdinalIgnoreCase,
         {"A", "B"}},
        {"(SET: $A= 1)(set: $B= 2)", "(set: $", "=", StringComparison::OrdinalIgnoreCase, {"A", "B"}},
        {"(SET: $A= 1)(set: $B= 2)", "(set: $", "=", StringComparison::Ordinal, {"B"}},
        // A start without an end after it stops the search; what was found stays.
        {"(set: $A= 1)(set: $B", "(set: $", "=", StringComparison::OrdinalIgnoreCase, {"A"}},
        {"", "(set: $", "=", StringComparison::OrdinalIgnoreCase, {}},
        // The next start is searched from the end marker, which may itself begin a start.
        {"[a[b]", "[", "[", StringComparison::Ordinal, {"a"}},
        {"ПРИВЕТмир", "привет", "Р", StringComparison::OrdinalIgnoreCase, {"ми"}},
    };
    for (const RangesCase& c : cases) {
        EXPECT_EQ(StringExtensions::Ranges(c.value, c.start, c.end, c.comparison), c.ranges) << c.value;
        // Substrings must give the same list as Ranges for every row, including the empty one.
        EXPECT_EQ(StringExtensions::Substrings(c.value, c.start, c.end, c.comparison), c.ranges) << c.value;
    }
}

}  // namespace

namespace {

// "abcd efgh" is nine characters, so 180 wide: it fits in 200 as one line of 48, but at 100 only
// five characters fit and it breaks at the blank into two lines, 96 high.
TEST(StringExtensionsHeightTest, MeasuresPlainTextWrappedToTheWidth) {
    // Characters are 20 wide and lines 48 high at the default size of 40.
    Testing::FixedWidthFonts fonts;
    struct Case {
        const char* text;
        float width;
        float height;
    };
    const Case cases[] = {
        {"abcd efgh", 200, 48},
        {"abcd efgh", 100, 96},
        {"a\nb", 200, 96},
        // Tags are text like any other: eight characters, wider than the five that fit.
        {"<b>x</b>", 100, 96},
    };
    for (const Case& test : cases) {
        EXPECT_FLOAT_EQ(StringExtensions::Height(test.text, test.width, fonts), test.height)
            << test.text << " at " << test.width;
    }
}

}  // namespace
