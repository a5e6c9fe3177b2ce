/*
 * The player's numbers are exercised without a running game: charging a move, adding within
 * bounds, saving, loading and resetting. They are plain fields, and PlayerValues::table links them
 * to rows with a store key, so several tests loop over the table and reach a field through the
 * row's member pointer. A row added to the table is picked up by those loops, but the expected
 * order of saved keys is written out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/story/PlayerValues.h"

namespace {

using Game::PlayerValues;
using Outcome = PlayerValues::Outcome;

// An empty optional stands for a passage that does not mention the value. All other entries stay
// unset, so a move built here can change money and diamonds only.
PlayerValues::Changes MoneyAndDiamonds(std::optional<std::int32_t> money,
                                       std::optional<std::int32_t> diamonds) {
    PlayerValues::Changes changes;
    changes[PlayerValues::IndexOf(&PlayerValues::money)] = money;
    changes[PlayerValues::IndexOf(&PlayerValues::diamonds)] = diamonds;
    return changes;
}

// Money is settled first and is not given back: from 20 money and 3 diamonds, changes of -10 and
// -5 leave 10 money, then 3 - 5 falls below 0 and the move is refused with the diamonds still at
// 3. A missing money change is checked all the same, so holding -1 refuses the move before its
// diamond is added. A false wholeNumbers is decided ahead of both. At the 32-bit maximum, adding
// 10 stays there instead of wrapping.
TEST(PlayerValuesTest, AMoveChargesMoneyThenDiamondsOrSaysWhyNot) {
    struct Case {
        const char* title;
        std::int32_t money, diamonds;
        std::optional<std::int32_t> moneyChange, diamondsChange;
        bool wholeNumbers;
        Outcome outcome;
        std::int32_t moneyAfter, diamondsAfter;
    };
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"short of money", 100, 0, -150, std::nullopt, true, Outcome::RefusedForMoney, 100, 0},
        {"exactly enough money", 100, 0, -100, std::nullopt, true, Outcome::Moved, 0, 0},
        {"paid money", 100, 0, 50, std::nullopt, true, Outcome::Moved, 150, 0},
        {"short of diamonds keeps the money change", 20, 3, -10, -5, true, Outcome::RefusedForDiamonds, 10,
         3},
        {"exactly enough diamonds", 0, 5, std::nullopt, -5, true, Outcome::Moved, 0, 0},
        {"no money on the passage needs money at or above 0", -1, 5, std::nullopt, 1, true,
         Outcome::RefusedForMoney, -1, 5},
        {"a value that is not a whole number charges nothing", 100, 5, -10, -1, false,
         Outcome::RefusedForNotWholeNumber, 100, 5},
        {"money held at the 32-bit bound", top, 0, 10, std::nullopt, true, Outcome::Moved, top, 0},
    };
    for (const Case& c : cases) {
        PlayerValues values;
        values.money = c.money;
        values.diamonds = c.diamonds;
        EXPECT_EQ(values.Move(MoneyAndDiamonds(c.moneyChange, c.diamondsChange), c.wholeNumbers), c.outcome)
            << c.title;
        EXPECT_EQ(values.money, c.moneyAfter) << c.title;
        EXPECT_EQ(values.diamonds, c.diamondsAfter) << c.title;
    }
}

// Rating is cut to the range 0 to 100, so 90 + 20 gives 100, and subscribers and levelCount stop
// at 0, while audience and stars may go negative. Money refuses instead of being cut: 10 - 11
// would be below 0, so Add returns false and the 10 stays.
TEST(PlayerValuesTest, AddKeepsEachValueWithinItsBounds) {
    struct Case {
        std::int32_t PlayerValues::*field;
        std::int32_t before, count;
        bool added;
        std::int32_t after;
    };
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {&PlayerValues::subscribers, 5, -10, true, 0}, {&PlayerValues::rating, 90, 20, true, 100},
        {&PlayerValues::rating, 10, -20, true, 0},     {&PlayerValues::rating, 30, 0, true, 30},
        {&PlayerValues::levelCount, 2, -5, true, 0},   {&PlayerValues::audience, 5, -10, true, -5},
        {&PlayerValues::audience, top, 1, true, top},  {&PlayerValues::stars, -3, -4, true, -7},
        {&PlayerValues::money, 10, -11, false, 10},    {&PlayerValues::diamonds, 10, -10, true, 0},
    };
    for (const Case& c : cases) {
        const PlayerValues::Row& row = PlayerValues::RowOf(c.field);
        PlayerValues values;
        values.*c.field = c.before;
        EXPECT_EQ(values.Add(row, c.count), c.added) << row.storeKey << " " << c.before << " + " << c.count;
        EXPECT_EQ(values.*c.field, c.after) << row.storeKey << " " << c.before << " + " << c.count;
    }
}

// Both sides of each step are tried: 25 and 50 already belong to the upper colour, so 24 is still
// red and 49 still yellow.
TEST(PlayerValuesTest, TheRatingColourChangesAt25And50) {
    const Engine::Color red{1, 0, 0, 1};
    const Engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    const Engine::Color green{0, 1, 0, 1};
    const std::vector<std::pair<std::int32_t, Engine::Color>> cases{{0, red},     {24, red},   {25, yellow},
                                                                    {49, yellow}, {50, green}, {100, green}};
    for (const auto& [rating, colour] : cases) {
        EXPECT_EQ(PlayerValues::RatingColour(rating), colour) << rating;
    }
}

TEST(PlayerValuesTest, TheStoreKeepsEveryValueButTheLevelCountAcrossStarts) {
    PlayerValues played;
    // Distinct numbers from 1 upwards, so a value stored under another field's key would show
    // after loading.
    std::int32_t next = 1;
    for (const PlayerValues::Row& row : PlayerValues::table) {
        played.*row.field = next++;
    }
    Game::ValueMap store;
    std::vector<std::string> order;
    played.Save([&](std::string_view key, std::int32_t value) {
        order.emplace_back(key);
        store.Set(key, Game::Value(value));
    });
    EXPECT_EQ(order, (std::vector<std::string>{"money", "diamonds", "audience", "subscribers", "rating",
                                               "stars", "levelCount", "scenes", "timersCount"}));

    const PlayerValues loaded = PlayerValues::Load(store);
    // levelCount does reach the store, as the order above shows, yet Load leaves it at 0.
    for (const PlayerValues::Row& row : PlayerValues::table) {
        EXPECT_EQ(loaded.*row.field, row.field == &PlayerValues::levelCount ? 0 : played.*row.field)
            << row.storeKey;
    }
    // A value of another kind reads as 0, as a missing one does.
    store.Set("money", Game::Value(std::string("5")));
    EXPECT_EQ(PlayerValues::Load(store).money, 0);
    EXPECT_EQ(PlayerValues::Load({}).rating, 0);
}

TEST(PlayerValuesTest, ARestartKeepsOnlyTheDiamonds) {
    PlayerValues values;
    // The starting number only has to differ from 0, or a field that Reset missed would go
    // unnoticed.
    for (const PlayerValues::Row& row : PlayerValues::table) {
        values.*row.field = 7;
    }
    values.Reset();
    for (const PlayerValues::Row& row : PlayerValues::table) {
        EXPECT_EQ(values.*row.field, row.field == &PlayerValues::diamonds ? 7 : 0) << row.storeKey;
    }
}

// A passage changes the level count through the key "level", while "levelCount" is the key it is
// saved under, so only the first is accepted here.
TEST(PlayerValuesTest, EveryKeyThatAddsToAValueIsAWholeNumberKey) {
    for (const char* key : {"money", "diamonds", "audience", "subscribers", "rating", "stars", "level"}) {
        EXPECT_TRUE(PlayerValues::IsWholeNumberKey(key)) << key;
    }
    for (const char* key : {"levelCount", "scenes", "timersCount", "", "text"}) {
        EXPECT_FALSE(PlayerValues::IsWholeNumberKey(key)) << key;
    }
}

}  // namespace
