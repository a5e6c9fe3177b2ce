/*
 * Drives the choice preview from the outside: a tapped story choice looks up its info passage,
 * turns the (set: ...) assignments there into rows and an optional picture, and slides the screen
 * open, after which Back or Pick closes it. The fixture supplies a small story and its info
 * passages, boots as far as the first passage, and reads the results from the live scene objects.
 * Taps only start a slide, so time has to be advanced before positions are compared. The cases
 * cover reopening, a choice beyond the player's money, and an info passage that does not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ScreenReader.h"
#include "game/choices/Screenplay.h"
#include "game/choices/RefusalNotice.h"
#include "game/story/NewMainViewController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Engine::LogLevel;
using Strings = std::vector<std::string>;

// The preview screen in the real game scene, opened from a choice button as a player would.
class ScreenplayTest : public Testing::GameFixture {
protected:
    // All content has to be in place before BootToGame, which starts the game over it. Links and
    // info links pair up by order: the loft comes first in both lists and the tower second. The
    // prices sit on either side of the $500K the player holds, so one choice can be taken and the
    // other is refused.
    ScreenplayTest() {
        content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                            .Passage("Start")
                                            .Text("Where will the show live?")
                                            .Link("Rent the loft", "Loft")
                                            .Link("Buy the tower", "Tower")
                                            .InfoLink("LoftInfo")
                                            .InfoLink("TowerInfo")
                                            .Done()
                                            .Passage("Loft")
                                            .Text("Bare brick and big windows.")
                                            .Set("money", -200000)
                                            .Link("Go on", "Start")
                                            .Done()
                                            .Passage("Tower")
                                            .Text("The top floor.")
                                            .Set("money", -900000)
                                            .Link("Go on", "Start")
                                            .Done()
                                            .Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
        content_.Text("JSON_Info_Old",
                      Testing::StoryBuilder()
                          .Passage("LoftInfo")
                          .Text("(set: $Title= The loft)(set: $Image= studio)(set: $Location= <b>Docks</b>)"
                                "(set: $Rent= $200K)")
                          .Done()
                          .Passage("TowerInfo")
                          .Text("(set: $Title= The tower)")
                          .Done()
                          .Build());
        BootToGame();
        TapButton("Agree");
    }

    // Dereferences the lookup unchecked, so it may be called only while the scene holds a
    // Screenplay; the constructor's boot sees to that.
    Game::Screenplay& Screen() { return *Runtime().FindObjectOfType<Game::Screenplay>(); }
    float ScreenY() { return Screen().screenplay->Rect().anchoredPosition.y; }
    // Counts the child objects in the panel rather than the entries of cells, so rows left behind
    // in the scene by an earlier opening would show up here.
    std::size_t RowObjects() { return Screen().cellsPanel->GetObject().ChildCount(); }
    // Joins each row as name=value in display order, so one comparison checks the captions, the
    // values and their order.
    Strings Rows() {
        Strings rows;
        for (const auto& cell : Screen().cells) {
            rows.push_back(cell->name->text + "=" + cell->text->text);
        }
        return rows;
    }
    // Taps a choice that previews, and waits for the slide to end.
    void Preview(const std::string& caption) {
        TapButton(caption);
        Advance(0.5);
    }
    std::string Passage() { return Game::NewMainViewController::instance->currentLevel; }
};

TEST_F(ScreenplayTest, AChoiceOpensItsRowsAndPictureAndBackLeavesOnlyTheTemplateRow) {
    ASSERT_FLOAT_EQ(ScreenY(), Game::Screenplay::closedY);
    Preview("Rent the loft");
    EXPECT_FLOAT_EQ(ScreenY(), Game::Screenplay::openY);
    // LoftInfo makes four assignments but gives three rows: $Image is taken out to choose the
    // picture, and the others keep the order in which they were written.
    EXPECT_EQ(Rows(), (Strings{"Title=The loft", "Location=<b>Docks</b>", "Rent=$200K"}));
    EXPECT_TRUE(Screen().screenplayImage->GetObject().ActiveSelf());
    ASSERT_NE(Screen().screenplayImage->sprite, nullptr);
    EXPECT_EQ(Screen().screenplayImage->sprite->name, "studio");
    EXPECT_FLOAT_EQ(Screen().cellsPanel->padding.top, Game::Screenplay::imageTopInset);
    EXPECT_TRUE(Screen().cellsPanel->enabled) << "the layout toggling ends enabled";
    // Outside text is shown as written, never as markup.
    const Engine::Label& location = *Screen().cells[1]->text;
    EXPECT_FALSE(location.richText);
    EXPECT_EQ(location.Layout().Lines().at(0).spans.at(0).text, "<b>Docks</b>");
    EXPECT_FLOAT_EQ(location.Rect().Width(), Screen().cells[1]->Rect().Width() - 50);
    // A reader of the screen gets the value as written too.
    const Strings texts = Engine::ScreenReader::Texts(Runtime());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "The loft"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<b>Docks</b>"), texts.end())
        << testing::PrintToString(texts);

    TapButton("Back");
    // A much shorter wait than the half second given to opening: after Back the screen must
    // already be at closedY by now.
    Advance(0.1);
    EXPECT_EQ(Passage(), "Start");
    EXPECT_FLOAT_EQ(ScreenY(), Game::Screenplay::closedY);
    EXPECT_FALSE(Screen().screenplayImage->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Screen().cellsPanel->padding.top, Game::Screenplay::rowsTopInset);
    EXPECT_EQ(RowObjects(), 1u);

    // A second opening starts afresh, with one row and no picture.
    Preview("Buy the tower");
    // TowerInfo sets only a title. Had anything of the loft survived, Location and Rent would
    // still be listed here and the picture would still be active.
    EXPECT_EQ(Rows(), Strings{"Title=The tower"});
    EXPECT_EQ(RowObjects(), 1u);
    EXPECT_FALSE(Screen().screenplayImage->GetObject().ActiveSelf());
    EXPECT_TRUE(log_.Messages(LogLevel::Error).empty())
        << testing::PrintToString(log_.Messages(LogLevel::Error));
}

// The tower's $900K exceeds the $500K at hand, so Pick closes the screen, leaves the passage at
// Start and raises the notice. The loft's $200K fits, so the same button moves the story to Loft.
// Doing both in one run also shows that a refusal does not block the next preview.
TEST_F(ScreenplayTest, PickTakesTheChoiceOrOnlyClosesWhenThePlayerCannotAffordIt) {
    Preview("Buy the tower");
    TapButton("Pick");
    Advance(0.5);
    EXPECT_EQ(Passage(), "Start") << "the tower costs more than the player has";
    EXPECT_FLOAT_EQ(ScreenY(), Game::Screenplay::closedY);
    // The choice says what is missing, as its button would have.
    Game::RefusalNotice& notice = *Runtime().FindObjectOfType<Game::RefusalNotice>(true);
    EXPECT_TRUE(notice.GetObject().ActiveInHierarchy());
    EXPECT_EQ(notice.label->text, "Not enough money: this costs $900K, you have $500K");

    Preview("Rent the loft");
    TapButton("Pick");
    Advance(0.5);
    EXPECT_EQ(Passage(), "Loft");
    EXPECT_FLOAT_EQ(ScreenY(), Game::Screenplay::closedY);
    EXPECT_EQ(RowObjects(), 1u);
}

TEST_F(ScreenplayTest, AnInfoPassageWithoutAssignmentsIsLoggedAndKeepsTheLastRows) {
    Preview("Buy the tower");
    TapButton("Back");
    Game::Screenplay& screen = Screen();
    // Calls Open directly because no button in the story leads to a missing info passage. Exactly
    // one error is expected, and the rows are still those of the tower opened before.
    screen.Open("Tower", "NoSuchInfo");
    Advance(0.7);
    EXPECT_EQ(log_.Messages(LogLevel::Error),
              Strings{"Indicator или Value пустые после выполнения SetUpText."});
    EXPECT_EQ(Rows(), Strings{"Title=The tower"});
}

}  // namespace
