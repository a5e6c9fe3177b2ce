#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Object.h"
#include "game/story/NewMainViewController.h"
#include "game/story/StoryHotReload.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Game::NewMainViewController;

std::string Story(const std::string& startText, const std::string& secondLink) {
    return Testing::StoryBuilder()
        .Passage("Start")
        .Text(startText)
        .Set("money", -1000)
        .Link("Go on", secondLink)
        .Done()
        .Passage("end")
        .Text("The lights go down.")
        .Link("Play again", "Start")
        .Done()
        .Build();
}

// A story writer edits the story file while the game shows it.
class StoryHotReloadTest : public Testing::GameFixture {
protected:
    StoryHotReloadTest() {
        content_.Text("ParsedJSON_Old", Story("Opening night.", "end"));
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
        settings_.Set(std::string(Game::StoryHotReload::setting), "true");
    }

    void Edit(const std::string& text) {
        std::ofstream(content_.Path() / "text" / "ParsedJSON_Old.json", std::ios::trunc) << text;
        Advance(Game::StoryHotReload::checkSeconds * 1.5);
        Settle();
    }

    NewMainViewController& Controller() { return *NewMainViewController::instance.Get(); }
    Engine::Object& Overlay() { return *Runtime().FindObjectOfType<Game::StoryHotReload>()->overlay; }
    std::string Findings() { return Runtime().FindObjectOfType<Game::StoryHotReload>()->findings->text; }
};

TEST_F(StoryHotReloadTest, AChangedStoryShowsThePassageAgainKeepingTheValuesAndSaysWhatIsWrong) {
    BootToGame();
    TapButton("Agree");
    ASSERT_EQ(Controller().mainText->text, "Opening night.");
    const std::int32_t money = Controller().money;
    Advance(Game::StoryHotReload::checkSeconds * 1.5);  // the file is first seen as it is

    // A new text, with a choice that leads nowhere: shown at once, and the fault said over the game.
    Edit(Story("Opening night, take two.", "Nowhere"));
    EXPECT_EQ(Controller().mainText->text, "Opening night, take two.");
    EXPECT_EQ(Controller().currentLevel, "Start");
    EXPECT_EQ(Controller().money, money) << "nothing is charged again";
    EXPECT_TRUE(Overlay().ActiveSelf());
    EXPECT_NE(Findings().find("\"Nowhere\", which is not a passage of the story"), std::string::npos)
        << Findings();

    // A text that does not parse changes nothing but the words over the game.
    Edit("{\"passages\": [");
    EXPECT_EQ(Controller().mainText->text, "Opening night, take two.");
    EXPECT_NE(Findings().find("ParsedJSON_Old: line 1"), std::string::npos) << Findings();

    // Nor does one that lacks the passage on screen.
    Edit(Testing::StoryBuilder().Passage("Elsewhere").Link("Back", "Elsewhere").Done().Build());
    EXPECT_EQ(Controller().mainText->text, "Opening night, take two.");
    EXPECT_NE(Findings().find("the old text plays on"), std::string::npos) << Findings();

    // Mended, the words go.
    Edit(Story("Opening night, take three.", "end"));
    EXPECT_EQ(Controller().mainText->text, "Opening night, take three.");
    EXPECT_FALSE(Overlay().ActiveSelf()) << Findings();
    TapButton("Go on");
    EXPECT_EQ(Controller().currentLevel, "end");
}

}  // namespace
