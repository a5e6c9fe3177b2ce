#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/Color.h"
#include "game/persistence/Value.h"

namespace Game {

// The player's values: the two currencies, the scores the heads-up display shows, and the saved counters of
// chapter accounting. Every value is described once, by a row of `table`: its store key, the passage key
// that changes it, its bounds, how the display shows it, and what a start and a restart do with it.
struct PlayerValues {
    // How a sum is kept within the value's range.
    enum class Bound {
        None,             // held at the 32-bit bounds only
        NotBelowZero,     // a sum below 0 is stored as 0
        Percent,          // kept within 0 to 100
        RefuseBelowZero,  // a sum below 0 changes nothing and is refused
    };
    // How the heads-up display shows the value.
    enum class Shown { Hidden, Plain, Money, Rating, Level };

    struct Row {
        std::int32_t PlayerValues::*field;
        std::string_view storeKey;    // the saved integer
        std::string_view passageKey;  // the whole-number passage key that adds to it; empty: none
        Bound bound;
        Shown shown;
        bool loaded;         // read back at the start of the application; otherwise it starts at 0
        bool keptByRestart;  // otherwise a restart sets it to 0
        bool charged;        // entering a passage charges it, and a shortage refuses the move
    };

    // What entering a passage did.
    enum class Outcome { Moved, RefusedForMoney, RefusedForDiamonds, RefusedForNotWholeNumber };

    // The whole-number changes of one passage by row of `table`; nullopt where the passage lacks the key.
    using Changes = std::array<std::optional<std::int32_t>, 9>;

    // A first launch gives these diamonds; a restart gives the money of its story version.
    static constexpr std::int32_t firstLaunchDiamonds = 10;
    static constexpr std::int32_t startMoneyNew = 700000;
    static constexpr std::int32_t startMoneyOld = 500000;

    std::int32_t money = 0;
    std::int32_t diamonds = 0;
    std::int32_t audience = 0;
    std::int32_t subscribers = 0;
    std::int32_t rating = 0;
    std::int32_t stars = 0;
    std::int32_t levelCount = 0;
    std::int32_t scenes = 0;       // saved; drives chapter completion
    std::int32_t timersCount = 0;  // saved index into the chapter table

    // In the order in which they are saved and shown.
    static const std::array<Row, std::tuple_size_v<Changes>> table;
    static const Row& RowOf(std::int32_t PlayerValues::*field);
    static std::size_t IndexOf(std::int32_t PlayerValues::*field);
    // Whether a passage key adds to one of the values, and so has to be a whole number.
    static bool IsWholeNumberKey(std::string_view passageKey);

    // Adds `count` within the row's bound; false (and nothing changed) when the bound refuses the sum.
    bool Add(const Row& row, std::int32_t count);
    // Entering a passage with `changes`: nothing is charged when one of its whole numbers is not one; then
    // its money is applied when the total stays at or above 0 (a passage without money needs money at or
    // above 0), then its diamonds in the same way. A move refused for diamonds keeps the money change.
    Outcome Move(const Changes& changes, bool wholeNumbers);

    // The values as saved in `savedData` (a missing or non-integer key reads 0); those not loaded start at 0.
    static PlayerValues Load(const ValueMap& savedData);
    // Writes every value under its store key, in table order.
    template <class Write>
    void Save(Write&& write) const {
        for (const Row& row : table) {
            write(row.storeKey, this->*row.field);
        }
    }
    // A new play-through: every value but those a restart keeps is 0.
    void Reset();

    // Red below 25, yellow below 50, green from 50.
    static Engine::Color RatingColour(std::int32_t rating);
};

}  // namespace Game
