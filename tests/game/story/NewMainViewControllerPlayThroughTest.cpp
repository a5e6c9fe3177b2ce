/*
 * Plays a whole story from a first launch to its ending, then quits and resumes it. A table lists
 * each move with the expected outcome, the eight player values and the information lines, and
 * after each move the controller and the store are both compared with that row. Because the values
 * build on one another, the order of the rows matters and an early error shows up in later rows
 * too. The second run reads the saved file back and must restore the position without applying the
 * last passage again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/persistence/SaveLoader.h"
#include "tests/game/story/StageFixture.h"

namespace {

using Engine::LogLevel;
using Game::SaveLoader;
using Game::Value;
using Testing::QuietPassage;
using Testing::StoryBuilder;

// The player's values after a move, as the controller keeps them and as the store holds them.
struct Values {
    // The order of these fields is the order of the numbers in the table of moves and in both
    // helpers that fill the struct.
    std::int32_t money, diamonds, audience, subscribers, rating, stars, levelCount, scenes;
    bool operator==(const Values&) const = default;
};

// GoogleTest finds this overload by its name and argument type and uses it to print a failed
// comparison with named values instead of raw bytes.
void PrintTo(const Values& v, std::ostream* out) {
    *out << "{money " << v.money << ", diamonds " << v.diamonds << ", audience " << v.audience
         << ", subscribers " << v.subscribers << ", rating " << v.rating << ", stars " << v.stars
         << ", level " << v.levelCount << ", scenes " << v.scenes << "}";
}

// For a refused move `after` repeats the values of the row before it.
struct PlayedMove {
    std::string passage;
    bool accepted;
    Values after;
    std::vector<std::string> lines;  // information lines the move writes, in order
};

// Twelve passages from a first launch to "end", with costs, a refusal, every score and a change of scene.
StoryBuilder TwelvePassages() {
    // Amounts in the passages are changes, not totals, so a new amount here shifts the expected
    // values of all later rows. Links are part of the data but the test moves by name, which is
    // how it reaches "Shop", to which no passage links.
    StoryBuilder story;
    QuietPassage(story, "Start").Text("Day one.").Link("In", "Lobby").Done();
    QuietPassage(story, "Lobby")
        .Text("The lobby.")
        .Set("money", -1000)
        .Set("audience", 50)
        .Link("Up", "Office")
        .Done();
    QuietPassage(story, "Shop").Text("Too dear.").Set("money", -600000).Link("Back", "Office").Done();
    QuietPassage(story, "Office")
        .Text("Desk.")
        .Set("diamonds", -3)
        .Set("subscribers", 20)
        .Link("Meet", "Meeting")
        .Done();
    QuietPassage(story, "Meeting")
        .Text("Pitch.")
        .Set("rating", 15)
        .Set("level", 1)
        .Link("Out", "Street")
        .Done();
    story.Passage("Street")
        .Text("Rain.")
        .Set("type", "none")
        .Set("background", "street")
        .Link("Cafe", "Cafe")
        .Done();
    // The text takes its number from the key "0". The background is the one "Street" already
    // shows, so this move changes no scene.
    story.Passage("Cafe")
        .Text("{0} minutes.")
        .Set("0", 5)
        .Set("type", "none")
        .Set("background", "street")
        .Link("Call", "Call")
        .Done();
    QuietPassage(story, "Call").Text("Bad news.").Set("rating", -5).Link("Studio", "Studio").Done();
    QuietPassage(story, "Studio")
        .Text("Lights.")
        .Set("stars", 1)
        .Set("audience", 100)
        .Link("Go", "Finale")
        .Done();
    QuietPassage(story, "Finale")
        .Text("Applause.")
        .Set("money", 2500)
        .Set("level", 1)
        .Link("Home", "Walk")
        .Done();
    QuietPassage(story, "Walk").Text("Night.").Set("subscribers", -30).Link("Sleep", "end").Done();
    QuietPassage(story, "end").Text("The end.").Link("Again", "Start").Done();
    return story;
}

class PlayThroughTest : public Testing::StageFixture {
protected:
    // Read from the controller's fields, to be set against the stored copy of the same values.
    Values Controlled() {
        const auto& c = Controller();
        return {c.money, c.diamonds, c.audience, c.subscribers, c.rating, c.stars, c.levelCount, c.scenes};
    }
    static Values Stored() {
        return {Saved<std::int32_t>("money"),      Saved<std::int32_t>("diamonds"),
                Saved<std::int32_t>("audience"),   Saved<std::int32_t>("subscribers"),
                Saved<std::int32_t>("rating"),     Saved<std::int32_t>("stars"),
                Saved<std::int32_t>("levelCount"), Saved<std::int32_t>("scenes")};
    }
};

TEST_F(PlayThroughTest, FromTheFirstLaunchToTheEndThenASecondRunResumesWithoutCharging) {
    LoadStory(TwelvePassages());
    // Saved data must be gone before Init, or this would be a resumed game and not a first launch.
    stage_.saveLoader->RemoveData();
    Controller().Init();
    Controller().InitGame();
    stage_.StepUntilSettled();
    // Before the first passage the player has 10 diamonds and no money; the row for "Start" then
    // expects 500000.
    ASSERT_EQ(Controlled(), (Values{0, 10, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(stage_.firstLaunchPanel->ActiveSelf());

    // "Shop" costs 600000 against 499000, so that row keeps the values and the scene count; its
    // name is still logged, since the passage is looked up before the price is checked. "Walk"
    // takes 30 of 20 subscribers and ends at 0. Eleven accepted moves give the final scene count
    // of 11.
    const std::vector<PlayedMove> moves{
        {"Start", true, {500000, 10, 0, 0, 0, 0, 0, 1}, {}},
        {"Lobby", true, {499000, 10, 50, 0, 0, 0, 0, 2}, {"Lobby"}},
        {"Shop",
         false,
         {499000, 10, 50, 0, 0, 0, 0, 2},
         {"Shop", R"(Analytics event "not_enough_coins" level="Shop")"}},
        {"Office", true, {499000, 7, 50, 20, 0, 0, 0, 3}, {"Office"}},
        {"Meeting", true, {499000, 7, 50, 20, 15, 0, 1, 4}, {"Meeting"}},
        {"Street", true, {499000, 7, 50, 20, 15, 0, 1, 5}, {"Street"}},
        {"Cafe", true, {499000, 7, 50, 20, 15, 0, 1, 6}, {"Cafe"}},
        {"Call", true, {499000, 7, 50, 20, 10, 0, 1, 7}, {"Call"}},
        // The end of the eighth transition of the run asks for the review.
        {"Studio", true, {499000, 7, 150, 20, 10, 1, 1, 8}, {"Studio", "In-app review: flow 1 requested"}},
        {"Finale", true, {501500, 7, 150, 20, 10, 1, 2, 9}, {"Finale", "In-app review: flow 1 launched"}},
        {"Walk", true, {501500, 7, 150, 0, 10, 1, 2, 10}, {"Walk"}},
        {"end", true, {501500, 7, 150, 0, 10, 1, 2, 11}, {"end", R"(Analytics event "game_completion")"}},
    };
    // The passage that should be on display; a refused move leaves it at the one before.
    std::string shown = "Start";
    for (const PlayedMove& move : moves) {
        SCOPED_TRACE("move to " + move.passage);
        // Without this the comparison of information lines would also see those of earlier moves.
        log_.Clear();
        EXPECT_EQ(Move(move.passage), move.accepted);
        if (move.accepted) {
            shown = move.passage;
        }
        EXPECT_EQ(Controller().currentLevel, shown);
        EXPECT_EQ(Controlled(), move.after);
        // The store must match after each row, not just at the end, because the player may leave
        // at this point.
        EXPECT_EQ(Stored(), move.after);
        EXPECT_EQ(Saved<std::string>("name"), shown);
        // Compares the full list in order, so an extra or missing line fails as well.
        EXPECT_EQ(log_.Messages(LogLevel::Info), move.lines);
        EXPECT_TRUE(log_.Messages(LogLevel::Error).empty());
    }
    EXPECT_TRUE(Saved<bool>("review"));
    EXPECT_EQ(stage_.mainText->text, "The end.");

    // The application quits; the next run reads the file and resumes at "end" as it was left.
    Runtime().Quit();
    // Loads from the file again, so what follows depends on what was written and not on the
    // controller's old state.
    ASSERT_TRUE(stage_.saveLoader->Load().Ok());
    log_.Clear();
    Controller().Init();
    Controller().InitGame();
    stage_.StepUntilSettled();
    EXPECT_EQ(Controller().currentLevel, "end");
    // Starts from the last row; entering "end" again must not add a scene or charge anything.
    Values resumed = moves.back().after;
    resumed.levelCount = 0;  // the level count is one run's: saved, never read back
    EXPECT_EQ(Controlled(), resumed);
    EXPECT_EQ(Stored(), moves.back().after) << "resuming writes nothing";
    EXPECT_EQ(stage_.mainText->text, "The end.");
    // 501500 is shown in thousands, rounded up from 501.5.
    EXPECT_EQ(stage_.moneyLabel->text, "$502K");
    EXPECT_TRUE(log_.Messages(LogLevel::Error).empty());
}

}  // namespace
