/*
 * Checks which choices a passage offers and how the list of buttons presents them. Show takes a
 * passage as JSON, resolves its links against the saved data, hands them to the choice list and
 * reads the visible buttons back as short strings. A table of cases runs the rules for conditions,
 * else blocks and info links through that path, and further tests cover empty lists, too many
 * choices and taps. A recording callback stands in for the story's move, so a test can see which
 * links were taken without leaving the passage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/choices/Cell.h"
#include "game/choices/SceneActions.h"
#include "game/choices/Screenplay.h"
#include "game/persistence/SaveLoader.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/story/PassageResolver.h"
#include "tests/game/story/StoryControllerFixture.h"

namespace {

using Testing::SavedEntries;

// A choice list of three buttons beside the controller and its passage store.
class ChoiceListTest : public Testing::StoryControllerFixture {
protected:
    // The screenplay has to be built before the buttons, because AddCell gives each of them the
    // pointer to it.
    ChoiceListTest() {
        Build("Choices", [&](Engine::Scene& scene) {
            Engine::Object& root = scene.CreateObject("SceneActions");
            actions_ = &root.AddComponent<Game::SceneActions>();
            screenplay_ = &Game::GameSceneParts::BuildScreenplay(scene.CreateObject("Overlay"));
            for (int i = 0; i < 3; ++i) {
                actions_->cellsButtons.emplace_back(&AddCell(root));
            }
        });
    }

    Game::Cell& AddCell(Engine::Object& parent) {
        Engine::Object& button = parent.CreateChild("Cell");
        auto& cell = button.AddComponent<Game::Cell>();
        cell.cellText = &button.CreateChild("Text").AddComponent<Engine::Label>();
        cell.screenplay = screenplay_;
        return cell;
    }

    // The shown buttons of passage "P" as "label>link", with "[info]" for a preview button.
    std::vector<std::string> Show(const std::string& passageJson) {
        // Resolving reads the saved data as it is at this moment, so a test that needs saved
        // values must store them before calling Show.
        LoadStory("[" + passageJson + "]");
        Game::PassageChoices choices = Game::PassageResolver::Choices(*levelsData_->levels.Find("P"),
                                                                      *Game::SaveLoader::GetFromSavedData());
        // The name is filled in here and comes back in two places: as each shown button's
        // currentLink and in the message about a passage with no links.
        choices.passage = "P";
        // Taking a choice merely records its link, so the list stays as it is and several buttons
        // can be tapped in a row.
        actions_->SetLink(choices, std::make_shared<const Game::ISetLink::Take>(
                                       [this](const std::string& link) { taken_.push_back(link); }));
        std::vector<std::string> shown;
        for (const auto& cell : actions_->cellsButtons) {
            // Hidden buttons may still hold a former passage's data, so they are left out of the
            // result.
            if (!cell->GetObject().ActiveSelf()) {
                continue;
            }
            EXPECT_EQ(cell->currentLink, "P");
            std::string entry = cell->cellText->text + ">" + cell->link;
            if (cell->cellType == Game::Cell::CellType::Info_Link) {
                entry += "[" + cell->info_link + "]";
            }
            shown.push_back(entry);
        }
        return shown;
    }

    Game::SceneActions* actions_ = nullptr;
    Game::Screenplay* screenplay_ = nullptr;
    std::vector<std::string> taken_;  // the links the buttons handed to the story
};

// The saved entries are the player's data before the passage is resolved. The name describes the
// rule and is also turned into the test's name, so it has to be unique.
struct ChoiceCase {
    const char* name;
    SavedEntries saved;
    const char* passage;
    std::vector<std::string> shown;
};

class ChoiceRuleTest : public ChoiceListTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceRuleTest, ShowsTheChoicesOfTheAppliedBlocks) {
    Save(GetParam().saved);
    EXPECT_EQ(Show(GetParam().passage), GetParam().shown);
}

// Each condition on "x" begins no new run, so the "else" stands only when no "x" block applied.
const char* const xRunWithElse = R"({"name": "P", "if": [
    {"conditions": [{"x": "1"}], "links": [{"name": "one", "link": "L1"}]},
    {"conditions": [{"x": "2"}], "links": [{"name": "two", "link": "L2"}]}],
  "else": [{"links": [{"name": "otherwise", "link": "E"}]}]})";

// A block applies when the number of matching keys equals the number of condition objects. One
// object holding both x and y gives two matches against one, so it fails, while an empty condition
// list gives zero against zero and applies. In the case with a new key, the x block applies and
// adds its link, but the y run starts afresh and matches nothing, so the else link is added as
// well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceRuleTest,
    ::testing::Values(
        ChoiceCase{"info links pair with the first choices",
                   {},
                   R"({"name": "P", "links": [{"name": "a", "link": "A"}, {"name": "b", "link": "B"},
                       {"name": "c", "link": "C"}], "info_links": [{"info_link": "aInfo"}]})",
                   {"a>A[aInfo]", "b>B", "c>C"}},
        ChoiceCase{"plain links come before the applying block's",
                   {{"x", Game::Value(std::string("1"))}},
                   R"({"name": "P", "links": [{"name": "a", "link": "A"}, {"name": "b", "link": "B"}],
                       "if": [{"conditions": [{"x": "1"}], "links": [{"name": "c", "link": "C"}]}]})",
                   {"a>A", "b>B", "c>C"}},
        ChoiceCase{"no block of the run applies: the else links",
                   {{"x", Game::Value(std::string("3"))}},
                   xRunWithElse,
                   {"otherwise>E"}},
        ChoiceCase{"a block of the run applies: no else links",
                   {{"x", Game::Value(std::string("2"))}},
                   xRunWithElse,
                   {"two>L2"}},
        ChoiceCase{"a new key begins a new run that clears the applied flag",
                   {{"x", Game::Value(std::string("1"))}},
                   R"({"name": "P", "if": [
                       {"conditions": [{"x": "1"}], "links": [{"name": "x1", "link": "X"}]},
                       {"conditions": [{"y": "1"}], "links": [{"name": "y1", "link": "Y"}]}],
                     "else": [{"links": [{"name": "otherwise", "link": "E"}]}]})",
                   {"x1>X", "otherwise>E"}},
        ChoiceCase{"a key missing from the saved data never matches",
                   {},
                   R"({"name": "P", "links": [{"name": "a", "link": "A"}],
                       "if": [{"conditions": [{"x": ""}], "links": [{"name": "c", "link": "C"}]}]})",
                   {"a>A"}},
        ChoiceCase{"two matching keys in one condition object count two against one",
                   {{"x", Game::Value(std::string("1"))}, {"y", Game::Value(std::string("1"))}},
                   R"({"name": "P", "links": [{"name": "a", "link": "A"}],
                       "if": [{"conditions": [{"x": "1", "y": "1"}], "links": [{"name": "c", "link": "C"}]}]})",
                   {"a>A"}},
        ChoiceCase{"a number condition matches links by text but never info links",
                   {{"n", Game::Value(std::int32_t{1})}},
                   R"({"name": "P", "if": [{"conditions": [{"n": 1}], "links": [{"name": "c", "link": "C"}],
                       "info_links": [{"info_link": "cInfo"}]}]})",
                   {"c>C"}},
        ChoiceCase{"only the first applying block gives info links",
                   {{"x", Game::Value(std::string("1"))}},
                   R"({"name": "P", "if": [
                       {"conditions": [{"x": "1"}], "links": [{"name": "a", "link": "A"}],
                        "info_links": [{"info_link": "first"}]},
                       {"conditions": [], "links": [{"name": "b", "link": "B"}],
                        "info_links": [{"info_link": "second"}]}]})",
                   {"a>A[first]", "b>B"}},
        ChoiceCase{"else without if adds nothing",
                   {},
                   R"({"name": "P", "links": [{"name": "a", "link": "A"}],
                       "else": [{"links": [{"name": "e", "link": "E"}], "info_links": [{"info_link": "eInfo"}]}]})",
                   {"a>A"}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& test) {
        // GoogleTest accepts letters, digits and underscores in these names, so "else without if
        // adds nothing" becomes "else_without_if_adds_nothing". The cast is needed because isalnum
        // is undefined for negative char values.
        std::string name;
        for (char c : std::string(test.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(ChoiceListTest, APassageWithoutChoicesHidesEveryButtonAndSaysSo) {
    // Showing a choice first puts data into a button, so that the empty passage has something to
    // hide.
    Show(R"({"name": "P", "links": [{"name": "a", "link": "A"}]})");
    EXPECT_EQ(Show(R"({"name": "P"})"), std::vector<std::string>{});
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Error), std::vector<std::string>{"Zero Links : P"});
    EXPECT_EQ(actions_->cellsButtons[0]->link, "A");  // a hidden button keeps its old data
}

TEST_F(ChoiceListTest, ChoicesBeyondTheButtonsGetNewButtonsOrAreReported) {
    const char* fourChoices =
        R"({"name": "P", "links": [{"name": "a", "link": "A"}, {"name": "b", "link": "B"},
        {"name": "c", "link": "C"}, {"name": "d", "link": "D"}]})";
    // While addCell is not set, the list cannot grow: the fourth choice is dropped and reported,
    // and the first three are still shown.
    EXPECT_EQ(Show(fourChoices), (std::vector<std::string>{"a>A", "b>B", "c>C"}));
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"The passage \"P\" has more choices than the 3 buttons of the list"});

    Engine::Object& list = actions_->GetObject();
    // With a way to make buttons, the same passage shows all four choices. Show reads
    // cellsButtons, so the new button must have been added to that list.
    actions_->addCell = [&]() -> Game::Cell& { return AddCell(list); };
    EXPECT_EQ(Show(fourChoices), (std::vector<std::string>{"a>A", "b>B", "c>C", "d>D"}));
}

TEST_F(ChoiceListTest, SetCellsPairsInfoLinksByPosition) {
    LoadStory(R"([{"name": "P"}])");
    // One info link for two choices makes the first a preview button and leaves the second a
    // default one. The third button has no choice and is hidden.
    actions_->SetCells({{"a", "A"}, {"b", "B"}}, std::vector<std::string>{"aInfo"}, {}, "Here");
    EXPECT_EQ(actions_->cellsButtons[0]->cellType, Game::Cell::CellType::Info_Link);
    EXPECT_EQ(actions_->cellsButtons[0]->info_link, "aInfo");
    EXPECT_EQ(actions_->cellsButtons[1]->cellType, Game::Cell::CellType::Default);
    EXPECT_EQ(actions_->cellsButtons[1]->currentLink, "Here");
    EXPECT_FALSE(actions_->cellsButtons[2]->GetObject().ActiveSelf());
}

// Tapping a preview button hands its link to the screenplay without taking it; the link reaches
// the story when Pick is called.
TEST_F(ChoiceListTest, EveryTapVibratesAPreviewButtonOpensTheScreenplayAndAChoiceMoves) {
    Show(R"({"name": "P", "links": [{"name": "a", "link": "A"}, {"name": "b", "link": "B"}],
             "info_links": [{"info_link": "aInfo"}]})");
    actions_->cellsButtons[0]->SetLevel();
    EXPECT_EQ(screenplay_->link, "A");
    // Enough time for the panel to finish opening, so its position can be compared with the final
    // one.
    Advance(0.7);
    EXPECT_FLOAT_EQ(screenplay_->screenplay->Rect().anchoredPosition.y, Game::Screenplay::openY);

    // One button is given each kind in turn, since the resolved passage itself yields just default
    // and preview buttons here.
    for (auto type : {Game::Cell::CellType::City_Link, Game::Cell::CellType::Team_Link}) {
        actions_->cellsButtons[1]->cellType = type;
        actions_->cellsButtons[1]->SetLevel();
    }
    EXPECT_EQ(taken_, std::vector<std::string>{});  // neither kind moves the story
    screenplay_->Pick();
    EXPECT_EQ(taken_, std::vector<std::string>{"A"});  // the preview takes the choice it shows

    actions_->cellsButtons[1]->cellType = Game::Cell::CellType::Default;
    actions_->cellsButtons[1]->SetLevel();
    EXPECT_EQ(taken_, (std::vector<std::string>{"A", "B"}));
    // Four taps gave four vibrations: the preview, the city link, the team link and the default
    // choice. Pick was called on the screenplay and adds none.
    EXPECT_EQ(vibrator_.vibrations, (std::vector<Testing::Vibration>(4, {10, 100})));
}

}  // namespace
