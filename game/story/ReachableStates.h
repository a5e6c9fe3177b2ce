#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/Value.h"
#include "game/story/AmountRange.h"
#include "game/story/StoryGraph.h"

namespace Game {

// What a reader can hold at each passage on some path of play from "Start": the saved values that the
// story's conditions test, and the ranges of money and diamonds. Every step is the game's own: blocks and
// choices come from the passage resolver under the saved values, charges from the player values' rule of
// a move, a choice of "Start" is a restart.
//
// The states over-approximate: each tested key holds a set of values, and the sets and ranges of every path
// into a passage are joined, so combinations of values that no single path brings are taken as possible
// too; ranges that keep growing round a loop are widened to their bound. So whatever a real play can reach
// is reached here ("never" is a proof), while "may" can name a state that no real play has.
class ReachableStates {
public:
    // Which refusals of a move are played out.
    enum class Charging {
        None,       // every move is taken, as if money and diamonds were without limit
        MoneyOnly,  // a reader without enough money is refused; diamonds are without limit
        Full,       // as the game charges
    };
    struct Options {
        ValueMap startData;  // the saved data of a new game
        AmountRange startMoney;
        std::int32_t startDiamonds = 0;
        Charging charging = Charging::Full;
    };
    // One choice as some passage showed it, and what became of a tap on it.
    struct ChoiceOutcome {
        std::string label;
        std::string target;
        bool taken = false;  // some reader moved
        bool refusedForMoney = false;
        bool refusedForDiamonds = false;
        // The least that the move charges, over the ways its target resolves; 0 for a payment.
        std::int64_t leastMoneyCost = 0;
        std::int64_t leastDiamondsCost = 0;
    };
    // Money and diamonds with which a reader at a passage can take none of its choices.
    struct Stuck {
        std::int32_t money;
        std::int32_t diamonds;
    };

    ReachableStates(const StoryGraph& graph, const Options& options);
    ~ReachableStates();

    bool Reached(std::size_t passage) const;
    // Held after the passage was entered; only for a reached passage.
    AmountRange Money(std::size_t passage) const;
    AmountRange Diamonds(std::size_t passage) const;
    // Whether the block applied when the passage was entered or shown (the shown passage resolves against
    // the values that entering it saved, as its choices do and as a resumed game does).
    bool AppliedOnEntry(std::size_t passage, StoryGraph::BlockPlace block) const;
    // Whether the block applied when the passage's choices were listed.
    bool AppliedOnChoices(std::size_t passage, StoryGraph::BlockPlace block) const;
    // The distinct choices that the passage showed, in the order they were first shown.
    const std::vector<ChoiceOutcome>& ChoiceOutcomes(std::size_t passage) const;
    // A play found to arrive at the passage unable to pay for any of its choices; none for a passage
    // without choices. The search is bounded, so a passage it does not find stays unreported.
    std::optional<Stuck> FindStuck(std::size_t passage) const;
    // Keys that conditions test, which neither a passage, nor the game, nor the new game's data set.
    std::vector<std::string_view> KeysNeverSet() const;

    // Keys the game sets outside passages with values that depend on play: the chosen character, the
    // player's values and the play counters. Conditions can meet them with any value.
    static bool IsSetByTheGame(std::string_view key);

private:
    class Solver;
    std::unique_ptr<Solver> solver_;
};

}  // namespace Game
