/*
 * Checks that the game's counters and the character choice survive a round trip through the saved
 * data. One test saves a filled object, reads each key back through SaveLoader, and then loads a
 * second object from the same data. The other puts text and a flag where numbers belong, leaves
 * some keys out, and expects Load to turn those into zero or false.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "game/persistence/SaveLoader.h"
#include "game/persistence/Statistics.h"
#include "tests/support/ScopedSession.h"

namespace Game {
namespace {

class StatisticsTest : public ::testing::Test {
protected:
    Testing::ScopedSession session_;
};

TEST_F(StatisticsTest, SavesAndLoadsEveryCounterUnderItsKey) {
    Statistics saved;
    // Each counter gets a different number, so two fields stored under each other's keys would
    // fail the checks.
    saved.timers_seen = 1;
    saved.levels_completed = 12;
    saved.chapter_completed = 3;
    saved.ads_seen = 4;
    saved.rewarded_seen = 5;
    saved.not_enough_money = 6;
    saved.not_enough_diamonds = 7;
    saved.character_choice = true;
    saved.Save();

    const std::pair<const char*, std::int32_t> counters[] = {
        {"timers_seen", 1},   {"levels_completed", 12}, {"chapter_completed", 3},   {"ads_seen", 4},
        {"rewarded_seen", 5}, {"not_enough_money", 6},  {"not_enough_diamonds", 7},
    };
    for (const auto& [key, expected] : counters) {
        std::int32_t stored = 0;
        EXPECT_TRUE(SaveLoader::TryGetFromSavedData(key, stored)) << key;
        EXPECT_EQ(stored, expected) << key;
    }
    bool choice = false;
    EXPECT_TRUE(SaveLoader::TryGetFromSavedData("character_choice", choice));
    EXPECT_TRUE(choice);

    // A second object, so the values checked below cannot be left over from the one that was
    // saved.
    Statistics loaded;
    loaded.Load();
    EXPECT_EQ(loaded.timers_seen, 1);
    EXPECT_EQ(loaded.levels_completed, 12);
    EXPECT_EQ(loaded.chapter_completed, 3);
    EXPECT_EQ(loaded.ads_seen, 4);
    EXPECT_EQ(loaded.rewarded_seen, 5);
    EXPECT_EQ(loaded.not_enough_money, 6);
    EXPECT_EQ(loaded.not_enough_diamonds, 7);
    EXPECT_TRUE(loaded.character_choice);
}

TEST_F(StatisticsTest, AMissingKeyOrAValueOfAnotherKindLoadsAsZero) {
    // Text is not parsed and a flag is not counted: "12" must load as 0, not 12, and true as 0,
    // not 1.
    SaveLoader::AddToSavedData("levels_completed", Value(std::string("12")));
    SaveLoader::AddToSavedData("ads_seen", Value(true));
    SaveLoader::AddToSavedData("character_choice", Value(std::string("True")));
    // The one value of the right kind, which must still load between the bad ones.
    SaveLoader::AddToSavedData("not_enough_money", Value(std::int32_t{2}));
    Statistics statistics;
    statistics.levels_completed = 99;  // a field that held a value before is overwritten too
    statistics.character_choice = true;

    statistics.Load();

    EXPECT_EQ(statistics.levels_completed, 0);
    EXPECT_EQ(statistics.ads_seen, 0);
    EXPECT_EQ(statistics.timers_seen, 0);
    EXPECT_EQ(statistics.not_enough_money, 2);
    EXPECT_FALSE(statistics.character_choice);
}

}  // namespace
}  // namespace Game
