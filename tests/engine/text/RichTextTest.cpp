/*
 * Checks the markup parser, which turns text with tags into runs of uniformly styled text, and the
 * two functions beside it that strip the tags and measure how deeply they nest. Three tables share
 * one parameterised test: recognised tags, line breaks, and text that only looks like a tag. Two
 * further tests cover the nesting limit with its single warning, and the plain text a console
 * shows.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/text/RichText.h"
#include "tests/support/ScopedSession.h"

namespace Engine {

// Declared in Engine and not in the unnamed namespace below, because argument-dependent lookup
// searches the namespace of TextRun. Only the attributes that are set are printed, which keeps a
// mismatch between two lists of runs readable.
void PrintTo(const TextRun& run, std::ostream* out) {
    const TextStyle& s = run.style;
    *out << '"' << run.text << '"' << (s.bold ? " b" : "") << (s.italic ? " i" : "")
         << (s.underline ? " u" : "") << (s.strikethrough ? " s" : "");
    if (s.color) {
        *out << " color(" << s.color->r << ',' << s.color->g << ',' << s.color->b << ',' << s.color->a << ')';
    }
    if (s.size) {
        *out << " size " << *s.size;
    }
    *out << (run.lineBreakAfter ? " <br>" : "");
}

namespace {

// Members not named in these initialisers keep their defaults, so an expected run also states that
// no other attribute is set.
constexpr TextStyle plain{};
constexpr TextStyle bold{.bold = true};
constexpr TextStyle italic{.italic = true};
constexpr TextStyle boldItalic{.bold = true, .italic = true};
constexpr Color red{1, 0, 0, 1};
constexpr Color blue{0, 0, 1, 1};

struct Case {
    std::string markup;
    std::vector<TextRun> runs;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << '"' << c.markup << '"';
}

// Colours are hexadecimal pairs divided by 255: in "#FF8000" the pair 80 is 128, hence 128 / 255,
// and without a fourth pair the alpha is 1. Neighbouring text of equal style forms one run: in
// "<b><b>x</b>y</b>z" the first closing tag leaves the outer bold open, so "x" and "y" join as
// "xy".
const Case styled[] = {
    {"", {}},
    {"plain", {{"plain", plain}}},
    {"a<b>b</b>c", {{"a", plain}, {"b", bold}, {"c", plain}}},
    {"<b>bold <i>both</i></b> none", {{"bold ", bold}, {"both", boldItalic}, {" none", plain}}},
    {"<u>u</u><s>s</s>", {{"u", {.underline = true}}, {"s", {.strikethrough = true}}}},
    {"<i>Привет</i>, мир", {{"Привет", italic}, {", мир", plain}}},
    {"<color=#FF8000>orange</color>", {{"orange", {.color = Color{1, 128 / 255.0f, 0, 1}}}}},
    {"<color=#ff000080>half</color>", {{"half", {.color = Color{1, 0, 0, 128 / 255.0f}}}}},
    {"<size=12.5>big</size><size=30>x</size>", {{"big", {.size = 12.5f}}, {"x", {.size = 30.0f}}}},
    // The innermost colour wins, and closing it restores the outer one.
    {"<color=#FF0000>r<color=#0000FF>b</color>r</color>",
     {{"r", {.color = red}}, {"b", {.color = blue}}, {"r", {.color = red}}}},
    // A closing tag closes the innermost tag of its own name, even when others were opened after it.
    {"<b><i>x</b>y</i>z", {{"x", boldItalic}, {"y", italic}, {"z", plain}}},
    {"<b><b>x</b>y</b>z", {{"xy", bold}, {"z", plain}}},
    {"<color=#FF0000><b>x</color>y</b>", {{"x", {.bold = true, .color = red}}, {"y", bold}}},
    {"<b>never closed", {{"never closed", bold}}},
    {"<b></b>x<i></i>y", {{"xy", plain}}},
};

// The third member of a run marks a line break after it. A break also keeps equal styles apart, so
// "a\na" gives two runs. A lone "\n" gives one empty run with the break and no second run behind
// it.
const Case breaks[] = {
    {"a\nb", {{"a", plain, true}, {"b", plain}}},
    {"a<br>b", {{"a", plain, true}, {"b", plain}}},
    {"a\na", {{"a", plain, true}, {"a", plain}}},
    {"a\n\nb", {{"a", plain, true}, {"", plain, true}, {"b", plain}}},
    {"\n", {{"", plain, true}}},
    {"<b>a</b>\nb", {{"a", bold, true}, {"b", plain}}},
    // An empty line keeps the style open at it, so its height follows the size.
    {"a\n<size=40>\n</size>b", {{"a", plain, true}, {"", {.size = 40.0f}, true}, {"b", plain}}},
};

// Whatever is not a recognised tag is shown exactly as written, merged with the text around it.
const Case literal[] = {
    {"</b>x", {{"</b>x", plain}}},
    {"<q>x</q>", {{"<q>x</q>", plain}}},
    {"<B>x</B>", {{"<B>x</B>", plain}}},
    {"<color=red>x</color>", {{"<color=red>x</color>", plain}}},
    {"<color=#12345>x", {{"<color=#12345>x", plain}}},
    {"<color=#GG0000>x", {{"<color=#GG0000>x", plain}}},
    {"<color=#+F0000>x", {{"<color=#+F0000>x", plain}}},
    {"<color>x", {{"<color>x", plain}}},
    {"<size=abc>x</size>", {{"<size=abc>x</size>", plain}}},
    {"<size=0>a<size=-3>b<size=1.2.3>c<size=>d<size=1e3>e",
     {{"<size=0>a<size=-3>b<size=1.2.3>c<size=>d<size=1e3>e", plain}}},
    {"<size=99999999999999999999999999999999999999999>x",
     {{"<size=99999999999999999999999999999999999999999>x", plain}}},
    {"<b=1>x<br=1><br/><>y</>", {{"<b=1>x<br=1><br/><>y</>", plain}}},
    {"1 < 2 > 0", {{"1 < 2 > 0", plain}}},
    {"x <", {{"x <", plain}}},
    {"<b x", {{"<b x", plain}}},
    {"<<b>y</b>", {{"<", plain}, {"y", bold}}},
    {"<b>a<q>b</b>", {{"a<q>b", bold}}},
    {"<b\n>", {{"<b", plain, true}, {">", plain}}},
};

class RichTextTest : public testing::TestWithParam<Case> {};

TEST_P(RichTextTest, ParsesIntoRuns) {
    EXPECT_EQ(ParseRichText(GetParam().markup), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Styled, RichTextTest, testing::ValuesIn(styled));
INSTANTIATE_TEST_SUITE_P(Breaks, RichTextTest, testing::ValuesIn(breaks));
// In these rows the parser must fall back to plain text without losing its place: in "<<b>y</b>"
// the first "<" is text and the tag right after it still works. A line break inside a would-be tag
// still breaks the line.
INSTANTIATE_TEST_SUITE_P(Literal, RichTextTest, testing::ValuesIn(literal));

std::string Repeat(std::string_view text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Tags beyond the limit are text, and so are their own closing tags, wherever they stand among the others.
TEST(RichTextNestingTest, TagsBeyondTheLimitAreShownAsTextAndLoggedOnce) {
    constexpr std::size_t limit = richTextMaximumNesting;
    constexpr TextStyle underlined{.underline = true};
    // In the third case, <i> and the <u> tags fill the limit, so the first <b> becomes text. </i>
    // then frees one place, which the second <b> takes for "a". The first </b> closes that tag,
    // and the last one belongs to the refused <b>, so it is shown after "c".
    const struct {
        std::string markup;
        std::vector<TextRun> runs;
        // The depth the markup asks for, counting refused tags as well, which is how it can exceed
        // the limit.
        std::size_t nesting;
    } cases[] = {
        {Repeat("<b>", limit) + "x" + Repeat("</b>", limit) + "y", {{"x", bold}, {"y", plain}}, limit},
        {Repeat("<b>", limit + 2) + "x" + Repeat("</b>", limit + 2) + "y",
         {{"<b><b>x</b></b>", bold}, {"y", plain}},
         limit + 2},
        // At the limit, a closed tag makes room for the next one, and the later tag is the innermost.
        {"<i>" + Repeat("<u>", limit - 1) + "<b></i><b>a</b>c</b>",
         {{"<b>", {.italic = true, .underline = true}},
          {"a", {.bold = true, .underline = true}},
          {"c</b>", underlined}},
         limit + 1},
        {Repeat("<i>", 100'000) + "x", {{Repeat("<i>", 100'000 - limit) + "x", italic}}, 100'000},
    };
    for (const auto& c : cases) {
        // A new session and capture for each case, so the warning count starts at zero.
        Testing::ScopedSession session;
        LogCapture log;
        // The last markup is 300,001 characters long, so a failure prints just its beginning.
        EXPECT_EQ(ParseRichText(c.markup), c.runs) << c.markup.substr(0, 80);
        EXPECT_EQ(RichTextNesting(c.markup), c.nesting);
        (void)StripTags(c.markup);  // what a console asks for every frame adds no line
        // Checked after all three calls: the parse gives one warning however many tags were
        // refused, and measuring or stripping the same markup gives none.
        EXPECT_EQ(log.Messages(LogLevel::Warning).size(), c.nesting > limit ? 1u : 0u);
    }
}

// Stripping follows the same rules as parsing: recognised tags vanish, <br> becomes a newline, and
// anything that is not a valid tag stays visible, including a closing tag with nothing to close.
TEST(StripTagsTest, KeepsWhatAConsoleShows) {
    const struct {
        std::string markup;
        std::string plain;
    } cases[] = {
        {"", ""},
        {"<b>Hello</b>, <color=#FF0000><i>мир</i></color>!", "Hello, мир!"},
        {"a<br>b\nc", "a\nb\nc"},
        {"<size=20>\n\n</size>", "\n\n"},
        {"1 < 2 and <q>x</q>", "1 < 2 and <q>x</q>"},
        {"<color=red>x</color></b>", "<color=red>x</color></b>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripTags(c.markup), c.plain) << '"' << c.markup << '"';
    }
}

}  // namespace
}  // namespace Engine
