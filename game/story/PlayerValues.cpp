/*
 * Keeps the rules for changing, loading and resetting the player's values, driven by one table
 * that ties each field to its keys, bound and flags. Add, Load and Reset follow the rows, while
 * Move treats money and diamonds by name because the order of their checks matters.
 */
#include "game/story/PlayerValues.h"

#include <algorithm>
#include <cassert>
#include <variant>

#include "game/story/WholeNumber.h"

namespace Game {

using Bound = PlayerValues::Bound;
using Shown = PlayerValues::Shown;

// The three closing flags are loaded, keptByRestart and charged. A row's position is also its
// index in Changes, whose size fixes the size of the table: a surplus row does not compile, and a
// missing one leaves a last row with a null field pointer.
const std::array<PlayerValues::Row, std::tuple_size_v<PlayerValues::Changes>> PlayerValues::table{{
    {&PlayerValues::money, "money", "money", Bound::RefuseBelowZero, Shown::Money, true, false, true},
    {&PlayerValues::diamonds, "diamonds", "diamonds", Bound::RefuseBelowZero, Shown::Plain, true, true, true},
    {&PlayerValues::audience, "audience", "audience", Bound::None, Shown::Plain, true, false, false},
    {&PlayerValues::subscribers, "subscribers", "subscribers", Bound::NotBelowZero, Shown::Plain, true, false,
     false},
    {&PlayerValues::rating, "rating", "rating", Bound::Percent, Shown::Rating, true, false, false},
    {&PlayerValues::stars, "stars", "stars", Bound::None, Shown::Hidden, true, false, false},
    // Saved, but shown from 0 at every start of the application.
    {&PlayerValues::levelCount, "levelCount", "level", Bound::NotBelowZero, Shown::Level, false, false,
     false},
    {&PlayerValues::scenes, "scenes", "", Bound::None, Shown::Hidden, true, false, false},
    {&PlayerValues::timersCount, "timersCount", "", Bound::None, Shown::Hidden, true, false, false},
}};

std::size_t PlayerValues::IndexOf(std::int32_t PlayerValues::*field) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].field == field) {
            return i;
        }
    }
    assert(false && "a player value without a row in PlayerValues::table");
    return 0;
}

bool PlayerValues::IsWholeNumberKey(std::string_view passageKey) {
    // The empty key is ruled out first because the rows without a passage key hold an empty one
    // and would match it.
    return !passageKey.empty() && std::any_of(table.begin(), table.end(),
                                              [&](const Row& row) { return row.passageKey == passageKey; });
}

const PlayerValues::Row& PlayerValues::RowOf(std::int32_t PlayerValues::*field) {
    return table[IndexOf(field)];
}

bool PlayerValues::Add(const Row& row, std::int32_t count) {
    // The sum is bounded before it is stored, so a refusal leaves the field alone. A rating of 95
    // plus 10 is stored as 100; money of 50 minus 80 is refused and stays 50.
    std::int32_t sum = SaturatingAdd(this->*row.field, count);
    switch (row.bound) {
        case Bound::None:
            break;
        case Bound::NotBelowZero:
            sum = std::max(sum, 0);
            break;
        case Bound::Percent:
            sum = std::clamp(sum, 0, 100);
            break;
        case Bound::RefuseBelowZero:
            if (sum < 0) {
                return false;
            }
            break;
    }
    this->*row.field = sum;
    return true;
}

PlayerValues::Outcome PlayerValues::Move(const Changes& changes, bool wholeNumbers) {
    if (!wholeNumbers) {
        return Outcome::RefusedForNotWholeNumber;
    }
    const std::optional<std::int32_t>& moneyChange = changes[IndexOf(&PlayerValues::money)];
    // The test adds in 64 bits because a 32-bit sum could overflow: 2,000,000,000 plus
    // 2,000,000,000 has to count as positive here.
    if (moneyChange ? std::int64_t{money} + *moneyChange < 0 : money < 0) {
        return Outcome::RefusedForMoney;
    }
    money = SaturatingAdd(money, moneyChange.value_or(0));
    std::int32_t diamondsChange = changes[IndexOf(&PlayerValues::diamonds)].value_or(0);
    // Money is already stored at this point. With money 100, diamonds 1 and changes of -30 and -5,
    // the move is refused and leaves money 70 and diamonds 1.
    if (std::int64_t{diamonds} + diamondsChange < 0) {
        return Outcome::RefusedForDiamonds;
    }
    diamonds = SaturatingAdd(diamonds, diamondsChange);
    return Outcome::Moved;
}

PlayerValues PlayerValues::Load(const ValueMap& savedData) {
    PlayerValues values;
    for (const Row& row : table) {
        if (!row.loaded) {
            continue;
        }
        const Value* saved = savedData.Find(row.storeKey);
        const auto* number = saved != nullptr ? std::get_if<std::int32_t>(saved) : nullptr;
        values.*row.field = number != nullptr ? *number : 0;
    }
    return values;
}

// Money becomes 0 here too; the start amount of a story version is not set by this method.
// Diamonds are the one row that stays.
void PlayerValues::Reset() {
    for (const Row& row : table) {
        if (!row.keptByRestart) {
            this->*row.field = 0;
        }
    }
}

Engine::Color PlayerValues::RatingColour(std::int32_t rating) {
    static const Engine::Color red{1, 0, 0, 1};
    static const Engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    static const Engine::Color green{0, 1, 0, 1};
    // The lower limit is tested first, so 25 falls through to yellow and 50 to green.
    return rating < 25 ? red : rating < 50 ? yellow : green;
}

}  // namespace Game
