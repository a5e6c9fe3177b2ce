#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ui/ScreenReader.h"
#include "game/persistence/SaveLoader.h"
#include "game/persistence/Statistics.h"
#include "game/story/NewMainViewController.h"
#include "game/ui/Mediator.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Game::SaveLoader;

constexpr int rooms = 4;

std::string Room(int index) {
    return "Room" + std::to_string((index + rooms) % rooms);
}

// Rooms in a ring, each entered for $1 and one more of audience, with a way on and a way back; the
// character changes from room to room.
class SaveLoaderTapStormTest : public Testing::GameFixture {
protected:
    SaveLoaderTapStormTest() {
        Testing::StoryBuilder story;
        story.Passage("Start").Text("The lobby.").Link("Enter", Room(0)).Done();
        for (int room = 0; room < rooms; ++room) {
            story.Passage(Room(room))
                .Text("Inside " + Room(room) + ".")
                .Set("money", -1)
                .Set("audience", 1)
                // A new character at every step: the passage takes a second to come in.
                .Set("character", room % 2 == 0 ? "kaily" : "you")
                .Set("type", "left")
                .Link("Next", Room(room + 1))
                .Link("Back", Room(room - 1))
                .Done();
        }
        content_.Text("ParsedJSON_Old", story.Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
    }

    Game::NewMainViewController& Controller() { return *Game::NewMainViewController::instance.Get(); }
    Game::Mediator& Hud() { return *Runtime().FindObjectOfType<Game::Mediator>(); }

    template <class T>
    static T Saved(std::string_view key) {
        T value{};
        EXPECT_TRUE(SaveLoader::TryGetFromSavedData(key, value)) << key;
        return value;
    }

    // The store, the file and the screen agree on the passage and the values, and each of the `moves`
    // seen was charged exactly once.
    void ExpectConsistent(std::int32_t startMoney, std::int32_t startAudience, std::int32_t startMoves,
                          std::int32_t moves) {
        EXPECT_EQ(Controller().statistics->levels_completed - startMoves, moves);
        EXPECT_EQ(Controller().money, startMoney - moves);
        EXPECT_EQ(Controller().audience, startAudience + moves);
        EXPECT_EQ(Saved<std::string>("name"), Controller().currentLevel);
        EXPECT_EQ(Saved<std::int32_t>("money"), Controller().money);
        EXPECT_EQ(Saved<std::int32_t>("audience"), Controller().audience);
        EXPECT_EQ(Controller().mainText->text, "Inside " + Controller().currentLevel + ".");
        EXPECT_EQ(Hud().audienceText.front()->text, std::to_string(Controller().audience));
        Testing::ScopedSession fromTheFile;
        ASSERT_TRUE(SaveLoader(data_).Load());
        EXPECT_EQ(Saved<std::int32_t>("money"), startMoney - moves);
    }
};

// Taps land at random on the choices, a second tap often while the first move's transition runs; a move
// asked for meanwhile is ignored, so nothing is charged twice and what is saved is what is shown.
TEST_F(SaveLoaderTapStormTest, RandomTapsDuringTransitionsNeverChargeTwice) {
    Boot();
    Advance(3.5);
    Settle();
    TapButton("Agree");
    TapButton("Enter");
    ASSERT_EQ(Controller().currentLevel, Room(0));
    const std::int32_t startMoney = Controller().money;
    const std::int32_t startAudience = Controller().audience;
    const std::int32_t startMoves = Controller().statistics->levels_completed;

    std::mt19937 random(15);
    int settledChecks = 0;
    // Every accepted move goes to a neighbouring room, so each one shows as a change of passage.
    std::int32_t moves = 0;
    std::string room = Controller().currentLevel;
    for (int frame = 0; frame < 10000;) {
        std::vector<Engine::Vector2> choices;
        for (const auto& button : Engine::ScreenReader::Buttons(Runtime())) {
            if (button.caption == "Next" || button.caption == "Back") {
                choices.push_back(button.centre);
            }
        }
        if (!choices.empty() && std::uniform_int_distribution<int>(0, 9)(random) == 0) {
            Tap(choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)]);
            frame += 2;
        } else {
            Step();
            ++frame;
        }
        if (Controller().currentLevel != room) {
            room = Controller().currentLevel;
            ++moves;
        }
        if (!Controller().TransitionRunning() && frame % 500 == 0) {
            ++settledChecks;
            ExpectConsistent(startMoney, startAudience, startMoves, moves);
        }
    }
    Settle();
    ExpectConsistent(startMoney, startAudience, startMoves, moves);
    EXPECT_GT(moves, 100);
    int ignored = 0;
    for (const std::string& line : log_.Messages(Engine::LogLevel::Info)) {
        ignored += line.find("was ignored: the passage transition is still running") != std::string::npos;
    }
    EXPECT_GT(ignored, 20) << "taps must land while passages come in";
    EXPECT_GT(settledChecks, 0);
}

}  // namespace
