#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/GameSession.h"
#include "engine/app/DataFolder.h"
#include "engine/app/Runtime.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/base/SessionScope.h"
#include "engine/input/PointerInput.h"
#include "engine/save/RealFileSystem.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/ScreenReader.h"
#include "game/persistence/SaveLoader.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/StoryBuilder.h"
#include "tests/support/TempDirectory.h"

namespace {

// One player: a data folder of their own, a clock, the session of the game over them, and the choice this
// player makes after the welcome panel.
struct Player {
    std::string choice;
    std::string passage;     // where that choice leads
    std::int32_t money = 0;  // and what the player has there
    Testing::TempDirectory data;
    Engine::ManualClock clock;
    std::unique_ptr<App::GameSession> game;
};

enum class Order { OneAfterTheOther, SideBySide };

// Two sessions of the game in one process, each over its own data folder. Each plays one move and quits;
// neither may see the other's progress or write into the other's log.
class GameSessionTest : public ::testing::TestWithParam<Order> {
protected:
    GameSessionTest() {
        Engine::Log::SetConsole(Engine::Log::Console::Off);
        content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                            .Passage("Start")
                                            .Text("Opening night.")
                                            .Link("Walk in", "Hall")
                                            .Link("Stay out", "Street")
                                            .Done()
                                            .Passage("Hall")
                                            .Text("You take a seat.")
                                            .Set("money", -1500)
                                            .Done()
                                            .Passage("Street")
                                            .Text("The rain starts.")
                                            .Set("money", -20)
                                            .Done()
                                            .Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
        content_.Write();
        std::ofstream(content_.Path() / "settings.json") << "{}";
        walker_.choice = "Walk in";
        walker_.passage = "Hall";
        walker_.money = 498'500;
        stayer_.choice = "Stay out";
        stayer_.passage = "Street";
        stayer_.money = 499'980;
    }

    // The players boot, agree to the welcome panel, make their choice and quit, all in the same frames.
    void Play(const std::vector<Player*>& players) {
        for (Player* player : players) {
            auto created = App::GameSession::Create({.assetsFolder = content_.Path(),
                                                     .dataFolder = player->data.Path(),
                                                     .settingsFile = content_.Path() / "settings.json",
                                                     .clock = &player->clock});
            ASSERT_TRUE(created) << created.ErrorMessage();
            player->game = std::move(created).Value();
            player->game->Boot();
        }
        RunInTurn(players, 4);
        TapInTurn(players, [](const Player&) { return std::string("Agree"); });
        TapInTurn(players, [](const Player& player) { return player.choice; });
        for (Player* player : players) {
            player->game->Quit();
        }
        for (Player* player : players) {
            player->game.reset();
        }
    }

    // Frames of every player's runtime in turn, one each, for `seconds` of each clock.
    static void RunInTurn(const std::vector<Player*>& players, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            for (Player* player : players) {
                player->game->Runtime().Frame();
            }
        }
    }

    // Each player taps a button in the same two frames, as two people playing at once would; then the moves
    // play out side by side.
    static void TapInTurn(const std::vector<Player*>& players,
                          const std::function<std::string(const Player&)>& caption) {
        std::vector<Engine::Vector2> points;
        for (Player* player : players) {
            points.push_back(ButtonCentre(*player, caption(*player)));
        }
        for (std::size_t i = 0; i < players.size(); ++i) {
            players[i]->game->Runtime().Pointer().Press(points[i]);
        }
        RunInTurn(players, 1.0 / 60);
        for (std::size_t i = 0; i < players.size(); ++i) {
            players[i]->game->Runtime().Pointer().Release(points[i]);
        }
        RunInTurn(players, 4);
    }

    static Engine::Vector2 ButtonCentre(Player& player, const std::string& caption) {
        Engine::SessionScope running(player.game->Context());
        for (const auto& button : Engine::ScreenReader::Buttons(player.game->Runtime())) {
            if (button.caption == caption) {
                return button.centre;
            }
        }
        ADD_FAILURE() << "No button \"" << caption << "\" on the screen";
        return {};
    }

    // What the player's saved file holds, read as the next run of the game would.
    static Game::ValueMap SavedGame(const Player& player) {
        Testing::ScopedSession nextRun;
        Engine::RealFileSystem files;
        Engine::DataFolder folder(player.data.Path().string(), files);
        auto loaded = Game::SaveLoader(folder).Load();
        EXPECT_TRUE(loaded && loaded.Value() == Game::SaveLoader::Source::SavedFile);
        return *Game::SaveLoader::GetFromSavedData();
    }

    // The lines of the player's log file without their time stamps: "[info] Hall".
    static std::vector<std::string> LogLines(const Player& player) {
        std::vector<std::string> lines;
        std::istringstream file(Testing::ReadWholeFile(player.data.File("narrative.log")));
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line.substr(line.find("] ") + 2));
        }
        return lines;
    }

    Testing::ContentFolder content_;
    Player walker_;
    Player stayer_;
};

TEST_P(GameSessionTest, NeitherSeesTheOthersProgressOrLog) {
    if (GetParam() == Order::OneAfterTheOther) {
        Play({&walker_});
        Play({&stayer_});
    } else {
        Play({&walker_, &stayer_});
    }

    for (const auto& [player, other] : {std::pair{&walker_, &stayer_}, std::pair{&stayer_, &walker_}}) {
        SCOPED_TRACE(player->choice);
        Game::ValueMap saved = SavedGame(*player);
        const Game::Value* name = saved.Find("name");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::get<std::string>(*name), player->passage);
        const Game::Value* money = saved.Find("money");
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(std::get<std::int32_t>(*money), player->money);

        std::vector<std::string> log = LogLines(*player);
        EXPECT_EQ(std::count(log.begin(), log.end(), "[info] Analytics event \"App Launched\""), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "[info] " + player->passage), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "[info] " + other->passage), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, GameSessionTest,
                         ::testing::Values(Order::OneAfterTheOther, Order::SideBySide),
                         [](const testing::TestParamInfo<Order>& order) {
                             return order.param == Order::OneAfterTheOther ? "OneAfterTheOther"
                                                                           : "SideBySide";
                         });

}  // namespace
