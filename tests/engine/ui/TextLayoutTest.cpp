#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/RichText.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/FixedWidthFonts.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::TextLayout;

// Joins the spans of each line, since a change of style splits a line into several. A line without
// text becomes an empty string and is kept, so blank lines count in comparisons.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const Engine::TextLine& line : layout.Lines()) {
        std::string text;
        for (const Engine::TextSpan& span : line.spans) {
            text += span.text;
        }
        lines.push_back(text);
    }
    return lines;
}

struct WrapCase {
    std::string name;
    std::string markup;
    // No value means that the text is not wrapped and only explicit breaks end a line.
    std::optional<float> width;  // font size 20: every character is 10 wide
    std::vector<std::string> lines;
};

// "one two" is 7 characters, 70 wide, and fits 70 exactly, so the limit is inclusive. In
// "ab<b>cd</b> ef" the first word takes 20 + 22 = 42 of 50 and stays whole across the change of
// style; adding " ef" would make 72. The Cyrillic word has six characters of two bytes each in
// UTF-8, so splitting it 3 and 3 shows that characters are measured.
const WrapCase wrapCases[] = {
    {"FitsOnOneLine", "one two", 70, {"one two"}},
    {"WrapsAtTheLastSpaceThatFits", "one two three", 80, {"one two", "three"}},
    {"SpacesAtAWrapAreDropped", "one   two", 40, {"one", "two"}},
    {"WordWiderThanTheWidthBreaksBetweenCharacters", "abcdefgh ij", 30, {"abc", "def", "gh", "ij"}},
    {"CyrillicBreaksBetweenCharactersNotBytes", "привет", 30, {"при", "вет"}},
    {"BreaksAndNewlinesEndLines", "a<br>b\nc", std::nullopt, {"a", "b", "c"}},
    {"TwoBreaksLeaveAnEmptyLine", "a<br><br>b", std::nullopt, {"a", "", "b"}},
    {"SpacesAfterABreakLeadTheNextLine", "a\n  b", std::nullopt, {"a", "  b"}},
    {"AWordAcrossStylesStaysWhole", "ab<b>cd</b> ef", 50, {"abcd", "ef"}},
    {"UnknownTagIsTextAndWraps", "<wave>hi", 40, {"<wav", "e>hi"}},
    {"UnwrappedNeverBreaks", "one two three four", std::nullopt, {"one two three four"}},
    {"EmptyTextIsOneEmptyLine", "", 100, {""}},
};

TEST(TextLayoutTest, WrapsWordsToTheWidth) {
    Testing::FixedWidthFonts fonts;
    for (const WrapCase& testCase : wrapCases) {
        SCOPED_TRACE(testCase.name);
        TextLayout layout =
            TextLayout::Build(Engine::ParseRichText(testCase.markup), fonts, 20, testCase.width);
        EXPECT_EQ(LineTexts(layout), testCase.lines);
        // Cases without a width have no limit to check. For the others, no line may report more
        // than the width, which would catch a dropped space that is still counted.
        if (testCase.width) {
            for (const Engine::TextLine& line : layout.Lines()) {
                EXPECT_LE(line.width, *testCase.width);
            }
        }
    }
}

// Four runs of style give four spans, the plain space between two styled words included. Their x
// values add up the widths before them: 20 for "I ", 44 for "said" and 10 for the space put "so"
// at 74, and its own 20 brings the total to 94.
TEST(TextLayoutTest, SpansKeepTheirStyleAndSitSideBySide) {
    Testing::FixedWidthFonts fonts;
    TextLayout layout = TextLayout::Build(
        Engine::ParseRichText("I <b>said</b> <color=#FF0000><u>so</u></color>"), fonts, 20, std::nullopt);
    ASSERT_EQ(layout.Lines().size(), 1u);
    const auto& spans = layout.Lines()[0].spans;
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].text, "I ");
    EXPECT_EQ(spans[1].text, "said");
    EXPECT_TRUE(spans[1].face.bold);
    EXPECT_FLOAT_EQ(spans[1].x, 20);
    EXPECT_FLOAT_EQ(spans[1].width, 44);  // bold is wider
    EXPECT_EQ(spans[2].text, " ");
    EXPECT_EQ(spans[3].text, "so");
    EXPECT_TRUE(spans[3].underline);
    // Checked with an assertion because the next line reads through the optional.
    ASSERT_TRUE(spans[3].color.has_value());
    EXPECT_FLOAT_EQ(spans[3].color->r, 1);
    EXPECT_FLOAT_EQ(spans[3].x, 74);
    EXPECT_FLOAT_EQ(layout.Width(), 94);
}

// Line height is 1.2 times the font size here, 24 at size 20 and 48 at size 40, and the largest
// text on a line decides. The size 20 words after "big" do not shrink the second line, whose
// ascent of 32 also comes from size 40.
TEST(TextLayoutTest, LargerTextMakesItsLineTaller) {
    Testing::FixedWidthFonts fonts;
    TextLayout layout = TextLayout::Build(Engine::ParseRichText("small<br><size=40>big</size> and small"),
                                          fonts, 20, std::nullopt);
    ASSERT_EQ(layout.Lines().size(), 2u);
    EXPECT_FLOAT_EQ(layout.Lines()[0].height, 24);
    EXPECT_FLOAT_EQ(layout.Lines()[1].height, 48);
    EXPECT_FLOAT_EQ(layout.Lines()[1].top, 24);
    EXPECT_FLOAT_EQ(layout.Lines()[1].ascent, 32);
    EXPECT_FLOAT_EQ(layout.Height(), 72);
}

class LabelTest : public Testing::RuntimeFixture {
protected:
    // Sets the font, size and text after the scene is built, so the label has to measure with the
    // values it holds when asked. Tests that want real fonts clear the pointer again.
    Engine::Label& AddLabel(float width, std::string text) {
        Engine::Label* label = nullptr;
        Build("Labels", [&](Engine::Scene& scene) {
            Engine::Object& object = scene.CreateObject("Label");
            object.Rect().sizeDelta = {width, 100};
            label = &object.AddComponent<Engine::Label>();
        });
        label->fonts = &fonts_;
        label->fontSize = 20;
        label->text = std::move(text);
        return *label;
    }
    Testing::FixedWidthFonts fonts_;
};

TEST_F(LabelTest, PreferredWidthIsUnwrappedAndPreferredHeightIsWrapped) {
    Engine::Label& label = AddLabel(80, "one two three");
    // All 13 characters on one line make 130, although the label is only 80 wide. The height does
    // use that width: "one two" and "three" are two lines of 24.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 130);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 48);
    label.wrap = false;
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 24);
}

// Nothing tells the label to lay itself out again between the checks. At 80 the text takes two
// lines, at 200 its 130 fit on one, and the new text has two breaks and so three lines.
TEST_F(LabelTest, LayoutFollowsTextAndWidthChanges) {
    Engine::Label& label = AddLabel(80, "one two three");
    EXPECT_EQ(label.Layout().Lines().size(), 2u);
    label.Rect().sizeDelta.x = 200;
    EXPECT_EQ(label.Layout().Lines().size(), 1u);
    label.text = "one<br>two<br>three";
    EXPECT_EQ(label.Layout().Lines().size(), 3u);
}

// The width of 1000 keeps wrapping out of it, so one line of more than no width means the text
// came through without being dropped or split.
TEST_F(LabelTest, MalformedMarkupIsShownAsWrittenNeverFails) {
    const char* markups[] = {"<b>open", "</i>close", "<color=red>x</color>", "<size=-3>x</size>", "<", "a<b",
                             "<br",     "<<b>>"};
    for (const char* markup : markups) {
        SCOPED_TRACE(markup);
        Engine::Label& label = AddLabel(1000, markup);
        EXPECT_GT(label.PreferredWidth(), 0);
        EXPECT_EQ(label.Layout().Lines().size(), 1u);
    }
}

// Measured with the real faces: the bold file is wider than the regular one, as drawn.
TEST_F(LabelTest, RealFontsMeasureBoldWiderThanRegular) {
    Engine::Label& regular = AddLabel(1000, "Speaker Name");
    // Without a font source of its own the label measures with the real faces.
    regular.fonts = nullptr;
    // The first label is still measured after this call, so AddLabel has to leave the earlier
    // scene loaded.
    Engine::Label& bold = AddLabel(1000, "<b>Speaker Name</b>");
    bold.fonts = nullptr;
    EXPECT_GT(regular.PreferredWidth(), 100);
    // A margin of 4 percent rather than a plain greater-than, so that a tiny rounding difference
    // cannot pass for a bold face.
    EXPECT_GT(bold.PreferredWidth(), regular.PreferredWidth() * 1.04f);
    EXPECT_GT(regular.PreferredHeight(), 20);
}

}  // namespace
