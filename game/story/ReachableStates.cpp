/*
 * Works out which passages a play can reach, and with what ranges of money and diamonds, by a
 * fixed-point computation over the story graph. The solver keeps one joined state for each
 * passage, starts with a first play at the start passage and pushes states through the choices
 * until none of them grows. The constructor does this work and the public methods read the
 * recorded facts; only the softlock search waits for the first FindStuck. A joined state merges
 * several paths, so it can allow combinations that no single play has.
 */
#include "game/story/ReachableStates.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <unordered_map>
#include <utility>

#include "game/persistence/Statistics.h"
#include "game/story/PictureKey.h"
#include "game/story/detail/PlayStep.h"
#include "game/story/detail/SoftlockSearch.h"

namespace Game {
namespace {

using detail::Charged;
using detail::PlayState;
using detail::Resolution;
using BlockPlace = StoryGraph::BlockPlace;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
// Times a passage is worked on before a range of it that still grows is widened to its bound: a loop that
// pays every time round would otherwise take as many rounds as the amount allows.
constexpr int widenAfter = 8;

// What is known of one passage. `state` is empty until some play gets there, `processed` decides
// when ranges are widened, and `queued` keeps the passage from standing in the queue twice.
struct PassageFacts {
    std::vector<char> appliedOnEntry[2];  // by block of "if" and of "else"
    std::vector<char> appliedOnChoices[2];
    std::vector<ReachableStates::ChoiceOutcome> outcomes;
    std::optional<PlayState> state;
    int processed = 0;
    bool queued = false;
};

std::size_t Side(BlockKind kind) {
    return kind == BlockKind::If ? 0 : 1;
}

}  // namespace

// The work ends because joined states only grow: bits are added and not removed, ranges only get
// wider, and widening lets a range that keeps growing jump to its bound.
class ReachableStates::Solver {
public:
    Solver(const StoryGraph& graph, const Options& options)
        : graph_(graph), options_(options), step_(graph, options.startData, options.startMoney) {
        facts_.resize(graph.Passages().size());
        for (std::size_t p = 0; p < facts_.size(); ++p) {
            for (BlockKind kind : {BlockKind::If, BlockKind::Else}) {
                // The flags are sized by the passage's block counts here, so that they can later
                // be indexed by a block's index directly.
                facts_[p].appliedOnEntry[Side(kind)].assign(step_.BlockCount(p, kind), 0);
                facts_[p].appliedOnChoices[Side(kind)].assign(step_.BlockCount(p, kind), 0);
            }
        }
        // Without a start passage no state is ever joined, so every passage counts as not reached.
        if (step_.Start() == StoryGraph::noPassage) {
            return;
        }
        // The order has to exist before the first Join, which reads it to place the passage in the
        // queue.
        Order();
        Join(step_.Start(), step_.Restarted(step_.First(options.startDiamonds)));
        while (!queue_.empty()) {
            const std::size_t passage = queue_.top().second;
            queue_.pop();
            // Cleared before Process, because working on a passage can make its own state grow,
            // and it must then be able to queue itself again.
            facts_[passage].queued = false;
            ++facts_[passage].processed;
            Process(passage);
        }
    }

    const PassageFacts& Facts(std::size_t passage) const { return facts_[passage]; }
    const std::vector<detail::TrackedKey>& Keys() const { return step_.Keys(); }

    // A passage where the joined states allow a reader who can pay for no choice is only a suspect: its
    // lowest amounts may come from different paths. It is reported only when a play gets there so.
    std::optional<ReachableStates::Stuck> FindStuck(std::size_t passage) {
        // The search runs once for all suspects. An empty map is stored when there are none, so
        // later calls do not repeat the scan.
        if (!softlocks_) {
            std::vector<char> suspects(facts_.size(), 0);
            bool any = false;
            for (std::size_t p = 0; p < facts_.size(); ++p) {
                suspects[p] = facts_[p].state && step_.CannotPay(p, *facts_[p].state);
                any = any || suspects[p];
            }
            softlocks_ = any ? detail::FindSoftlocks(step_, suspects)
                             : std::unordered_map<std::size_t, ReachableStates::Stuck>();
        }
        auto found = softlocks_->find(passage);
        return found == softlocks_->end() ? std::nullopt
                                          : std::optional<ReachableStates::Stuck>(found->second);
    }

private:
    // Passages are worked on in reverse post-order of the choices from "Start", so that a passage whose
    // every way in comes earlier is worked on once, after all of them.
    void Order() {
        const std::size_t count = facts_.size();
        // Passages that the walk does not reach keep `count`, which sorts after every number it
        // gives out.
        order_.assign(count, count);
        std::vector<char> seen(count, 0);
        std::vector<std::pair<std::size_t, std::size_t>> stack{{step_.Start(), 0}};
        seen[step_.Start()] = 1;
        std::size_t next = count;
        while (!stack.empty()) {
            auto& [passage, choice] = stack.back();
            const std::vector<std::size_t>& choices = graph_.Passages()[passage].choices;
            if (choice == choices.size()) {
                // Numbers are handed out from the top as passages finish. If "Start" leads to A
                // and B, and A leads to B, then B finishes first and gets 2, A gets 1 and "Start"
                // gets 0, so B is worked on after both ways into it.
                order_[passage] = --next;
                stack.pop_back();
                continue;
            }
            // `choice` is advanced before emplace_back, which may move the stack's elements and
            // leave the references to its top dangling.
            const std::size_t target = graph_.Choices()[choices[choice++]].to;
            if (target != StoryGraph::noPassage && !seen[target]) {
                seen[target] = 1;
                stack.emplace_back(target, 0);
            }
        }
    }

    // Finds or adds the record of a choice. Label and target together identify it, so the same
    // choice met in several resolutions shares one record. The result is an index because a
    // reference would not survive the vector's growth.
    std::size_t OutcomeOf(std::size_t passage, const Links& choice) {
        std::vector<ChoiceOutcome>& outcomes = facts_[passage].outcomes;
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i].label == choice.name && outcomes[i].target == choice.link) {
                return i;
            }
        }
        ChoiceOutcome& outcome = outcomes.emplace_back();
        outcome.label = choice.name;
        outcome.target = choice.link;
        // The highest value lets the first real cost win the minimum; it remains when no entry
        // through the choice was ever tried.
        outcome.leastMoneyCost = outcome.leastDiamondsCost = std::numeric_limits<std::int64_t>::max();
        return outcomes.size() - 1;
    }

    void Process(std::size_t passage) {
        // A copy, since a Join further down may change this passage's own state during the walk;
        // such growth queues the passage again.
        const PlayState state = *facts_[passage].state;
        step_.ForEachResolution(passage, state, [&](const Resolution& shown) {
            for (const BlockPlace& block : shown.applied) {
                facts_[passage].appliedOnChoices[Side(block.kind)][block.index] = 1;
                // A block that applies while the choices are shown counts as applied on entry as
                // well, so that flag is set from two places, here and in Enter.
                facts_[passage].appliedOnEntry[Side(block.kind)][block.index] = 1;
            }
            for (const Links& choice : shown.choices) {
                const std::size_t outcome = OutcomeOf(passage, choice);
                const std::size_t target = graph_.Find(choice.link);
                if (target == StoryGraph::noPassage) {
                    // The record stays in the list with `taken` false, so a choice whose target
                    // does not exist can still be seen in the outcomes.
                    continue;
                }
                // A choice that leads to the start passage is a restart: it costs nothing, cannot
                // be refused, and carries over the restarted state instead of going through Enter.
                if (target == step_.Start()) {
                    ChoiceOutcome& taken = facts_[passage].outcomes[outcome];
                    taken.taken = true;
                    taken.leastMoneyCost = taken.leastDiamondsCost = 0;
                    Join(step_.Start(), step_.Restarted(state));
                    continue;
                }
                // The target is resolved against the state the reader leaves with; the target's
                // own writes are applied in Enter, and only if the move succeeds.
                step_.ForEachResolution(target, state, [&](const Resolution& entered) {
                    Enter(passage, outcome, state, target, entered);
                });
            }
        });
    }

    // Records what one resolution of the target means for the choice, and passes the resulting
    // state on to the target, back to the passage left, or to both.
    void Enter(std::size_t from, std::size_t outcome, const PlayState& state, std::size_t target,
               const Resolution& entered) {
        ChoiceOutcome& record = facts_[from].outcomes[outcome];
        auto cost = [&](std::int32_t PlayerValues::*field) {
            // A change of -300 is a cost of 300, while a gain or an absent change costs 0. The
            // negation is done in 64 bits because the lowest 32-bit value has no positive
            // counterpart there.
            return std::max<std::int64_t>(
                0, -std::int64_t{entered.changes[PlayerValues::IndexOf(field)].value_or(0)});
        };
        record.leastMoneyCost = std::min(record.leastMoneyCost, cost(&PlayerValues::money));
        record.leastDiamondsCost = std::min(record.leastDiamondsCost, cost(&PlayerValues::diamonds));
        const Charged charged = step_.Charge(state, entered.changes, options_.charging);
        // Amounts are ranges, so one choice can end up both taken and refused; the flags gather
        // over every resolution tried.
        record.refusedForMoney = record.refusedForMoney || charged.refusedForMoney;
        record.refusedForDiamonds = record.refusedForDiamonds || charged.refusedForDiamonds.has_value();
        if (charged.moved) {
            record.taken = true;
            for (const BlockPlace& block : entered.applied) {
                facts_[target].appliedOnEntry[Side(block.kind)][block.index] = 1;
            }
            PlayState next = state;
            step_.Write(next, entered.writes);
            next.money = charged.moved->first;
            next.diamonds = charged.moved->second;
            Join(target, std::move(next));
        }
        // As in PlayerValues::Move, a refusal for diamonds keeps the money change. The reader is
        // then still at the old passage with other money, so that state is joined there; an equal
        // range would add nothing.
        if (charged.refusedForDiamonds && !(*charged.refusedForDiamonds == state.money)) {
            PlayState kept = state;
            kept.money = *charged.refusedForDiamonds;
            Join(from, std::move(kept));
        }
    }

    // Merges a state into the passage's own and queues the passage if that brought anything new. A
    // passage already in the queue is not added again, as it reads the merged state when its turn
    // comes.
    void Join(std::size_t passage, PlayState next) {
        PassageFacts& facts = facts_[passage];
        bool changed = false;
        if (!facts.state) {
            facts.state = std::move(next);
            changed = true;
        } else {
            PlayState& state = *facts.state;
            for (std::size_t i = 0; i < state.bits.size(); ++i) {
                // Tested before the bits are merged, or the difference would be lost. With 0101
                // held and 0110 coming in, 0010 is new and the result is 0111.
                changed = changed || (next.bits[i] & ~state.bits[i]) != 0;
                state.bits[i] |= next.bits[i];
            }
            const AmountRange money = state.money.Hull(next.money);
            const AmountRange diamonds = state.diamonds.Hull(next.diamonds);
            if (!(money == state.money && diamonds == state.diamonds)) {
                changed = true;
                const bool widen = facts.processed >= widenAfter;
                // Money and diamonds never go below 0 where the game refuses what would take them there.
                const std::int32_t moneyFloor = options_.charging == Charging::None ? int32Min : 0;
                const std::int32_t diamondsFloor = options_.charging == Charging::Full ? 0 : int32Min;
                state.money = widen ? Widened(state.money, money, moneyFloor) : money;
                state.diamonds = widen ? Widened(state.diamonds, diamonds, diamondsFloor) : diamonds;
            }
        }
        if (changed && !facts.queued) {
            facts.queued = true;
            queue_.emplace(order_[passage], passage);
        }
    }

    // Each end is widened on its own, and only if it moved: 0 to 50 grown to 0 to 80 becomes 0 to
    // the 32-bit maximum, with the low end still 0.
    static AmountRange Widened(const AmountRange& old, const AmountRange& grown, std::int32_t floor) {
        return {grown.low < old.low ? floor : grown.low, grown.high > old.high ? int32Max : grown.high};
    }

    // The graph is held by reference and has to outlive the solver, while the options are copied.
    const StoryGraph& graph_;
    const Options options_;
    detail::PlayStep step_;
    std::vector<PassageFacts> facts_;
    std::vector<std::size_t> order_;
    // std::greater puts the smallest pair on top, so the passage with the lowest place in the
    // order comes out first.
    std::priority_queue<std::pair<std::size_t, std::size_t>, std::vector<std::pair<std::size_t, std::size_t>>,
                        std::greater<>>
        queue_;
    std::optional<std::unordered_map<std::size_t, ReachableStates::Stuck>> softlocks_;
};

ReachableStates::ReachableStates(const StoryGraph& graph, const Options& options)
    : solver_(std::make_unique<Solver>(graph, options)) {}

// Defined here because destroying the unique_ptr needs the complete Solver type.
ReachableStates::~ReachableStates() = default;

bool ReachableStates::Reached(std::size_t passage) const {
    return solver_->Facts(passage).state.has_value();
}

// Ask this only of a passage for which Reached is true: the state is read without a check. The
// same holds for Diamonds.
AmountRange ReachableStates::Money(std::size_t passage) const {
    return solver_->Facts(passage).state->money;
}

AmountRange ReachableStates::Diamonds(std::size_t passage) const {
    return solver_->Facts(passage).state->diamonds;
}

bool ReachableStates::AppliedOnEntry(std::size_t passage, StoryGraph::BlockPlace block) const {
    return solver_->Facts(passage).appliedOnEntry[Side(block.kind)][block.index] != 0;
}

bool ReachableStates::AppliedOnChoices(std::size_t passage, StoryGraph::BlockPlace block) const {
    return solver_->Facts(passage).appliedOnChoices[Side(block.kind)][block.index] != 0;
}

const std::vector<ReachableStates::ChoiceOutcome>& ReachableStates::ChoiceOutcomes(
    std::size_t passage) const {
    return solver_->Facts(passage).outcomes;
}

// Although const, the first call fills the solver's cache and may run the whole search.
std::optional<ReachableStates::Stuck> ReachableStates::FindStuck(std::size_t passage) const {
    return solver_->FindStuck(passage);
}

std::vector<std::string_view> ReachableStates::KeysNeverSet() const {
    std::vector<std::string_view> keys;
    for (const detail::TrackedKey& key : solver_->Keys()) {
        // A key is listed only when all three sources are ruled out: passages, the game and the
        // start data.
        if (!key.setByPassage && !key.setByGame && !key.inStartData) {
            keys.push_back(key.name);
        }
    }
    return keys;
}

bool ReachableStates::IsSetByTheGame(std::string_view key) {
    static const Statistics counters;
    return key == chosenCharacterKey || key == "character_choice" || key == "review" ||
           key == "LaunchFirstTime" ||
           std::any_of(PlayerValues::table.begin(), PlayerValues::table.end(),
                       [&](const PlayerValues::Row& row) { return row.storeKey == key; }) ||
           std::find(counters.keys.begin(), counters.keys.end(), key) != counters.keys.end();
}

}  // namespace Game
