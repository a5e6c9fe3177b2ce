/*
 * Follows single plays through the story graph, from the first launch with the least starting
 * money, and notes the suspect passages where one cannot pay. LiveKeys first works backwards to
 * find which keys still matter at each passage, and Forget uses that to make plays equal when they
 * differ only in keys that no longer do. Run then takes plays off a stack, skips those whose Key
 * was seen, checks for being stuck and pushes what Successors yields. PlayStep supplies the rules
 * for texts, charges and writes. The walk ends when the stack is empty or the budget is used up.
 */
#include "game/story/detail/SoftlockSearch.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>

namespace Game::detail {
namespace {

// Plays that the search may look at, over the whole story.
constexpr std::size_t budget = 100000;

using Keys = std::vector<std::vector<std::uint64_t>>;  // by passage, a bit per tracked key

// The keys that the passage or one after it in the same play-through tests.
Keys LiveKeys(const PlayStep& step) {
    const std::size_t count = step.Graph().Passages().size();
    // Rounds up to whole words: 64 keys take one word, 65 take two.
    const std::size_t words = (step.Keys().size() + 63) / 64;
    Keys live(count, std::vector<std::uint64_t>(words, 0));
    std::vector<std::vector<std::size_t>> before(count);
    for (const StoryGraph::Choice& choice : step.Graph().Choices()) {
        // A link to the start is no edge here, in step with Successors, which does not follow
        // restarts. Otherwise keys tested in the next play-through would count as live in this
        // one.
        if (choice.to != StoryGraph::noPassage && choice.to != step.Start()) {
            before[choice.to].push_back(choice.from);
        }
    }
    std::vector<std::size_t> work;
    for (std::size_t p = 0; p < count; ++p) {
        for (const TestedKey& tested : step.Tested(p)) {
            live[p][tested.key / 64] |= std::uint64_t{1} << (tested.key % 64);
        }
        work.push_back(p);
    }
    // Hands each passage's keys to the passages before it until nothing grows. With A leading to B
    // and B to C, and only C testing key 3, B gains bit 3 and is queued again, then A gains it.
    // Bits are only added, so loops in the story still come to an end.
    while (!work.empty()) {
        const std::size_t p = work.back();
        work.pop_back();
        for (std::size_t q : before[p]) {
            bool grew = false;
            for (std::size_t w = 0; w < words; ++w) {
                // Tested before the merge below, which would hide that a bit was new.
                grew = grew || (live[p][w] & ~live[q][w]) != 0;
                live[q][w] |= live[p][w];
            }
            if (grew) {
                work.push_back(q);
            }
        }
    }
    return live;
}

class Search {
public:
    Search(PlayStep& step, const std::vector<char>& suspects)
        : step_(step), suspects_(suspects), live_(LiveKeys(step)) {}

    std::unordered_map<std::size_t, ReachableStates::Stuck> Run() {
        PlayState first = step_.Restarted(step_.First(PlayerValues::firstLaunchDiamonds));
        // Both ends of the range become the low end, so the play carries one definite amount.
        first.money = {step_.StartMoney().low, step_.StartMoney().low};
        Forget(step_.Start(), first);
        std::vector<std::pair<std::size_t, PlayState>> stack;
        stack.emplace_back(step_.Start(), std::move(first));
        std::vector<std::pair<std::size_t, PlayState>> next;
        while (!stack.empty() && seen_.size() < budget) {
            auto [passage, state] = std::move(stack.back());
            stack.pop_back();
            // Plays are marked when taken, not when pushed, so the same play can be on the stack
            // twice; the later one is dropped here.
            if (!seen_.insert(Key(passage, state)).second) {
                continue;
            }
            // The first stuck play found at a passage gives its amounts; later ones do not replace
            // them.
            if (suspects_[passage] && !found_.contains(passage) && step_.CannotPay(passage, state)) {
                found_.emplace(passage, ReachableStates::Stuck{state.money.low, state.diamonds.low});
            }
            next.clear();
            Successors(passage, state, next);
            // Sorted by money left, highest first, because the stack gives back the last one
            // pushed: with 80, 50 and 20 left, the play with 20 is followed first.
            std::stable_sort(next.begin(), next.end(), [](const auto& a, const auto& b) {
                return a.second.money.low > b.second.money.low;
            });
            for (auto& successor : next) {
                stack.push_back(std::move(successor));
            }
        }
        // Moves the result out of the member, so a Search is good for one Run.
        return std::move(found_);
    }

private:
    // The raw bytes of the passage, both amounts and the key bits, with the numbers at fixed
    // widths so that neighbouring fields cannot run together. The low end stands for each amount.
    static std::string Key(std::size_t passage, const PlayState& state) {
        std::string key(sizeof passage + 2 * sizeof(std::int32_t), '\0');
        std::memcpy(key.data(), &passage, sizeof passage);
        std::memcpy(key.data() + sizeof passage, &state.money.low, sizeof(std::int32_t));
        std::memcpy(key.data() + sizeof passage + sizeof(std::int32_t), &state.diamonds.low,
                    sizeof(std::int32_t));
        key.append(reinterpret_cast<const char*>(state.bits.data()),
                   state.bits.size() * sizeof(std::uint64_t));
        return key;
    }

    // Keys that nothing from `passage` on tests read as missing, so plays that differ only there meet.
    void Forget(std::size_t passage, PlayState& state) const {
        const std::vector<TrackedKey>& keys = step_.Keys();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // Keys set by the game keep their value even when nothing later tests them. Key 70,
            // for example, is looked up as bit 6 of word 1.
            if (keys[k].setByGame || ((live_[passage][k / 64] >> (k % 64)) & 1U) != 0) {
                continue;
            }
            for (std::size_t b = 0; b < keys[k].Bits(); ++b) {
                state.Clear(keys[k].offset + b);
            }
            state.Put(keys[k].offset + absentBit);
        }
    }

    void Successors(std::size_t passage, const PlayState& state,
                    std::vector<std::pair<std::size_t, PlayState>>& next) {
        step_.ForEachResolution(passage, state, [&](const Resolution& shown) {
            for (const Links& choice : shown.choices) {
                const std::size_t target = step_.Graph().Find(choice.link);
                // A restart begins another play-through, which this search leaves alone.
                if (target == StoryGraph::noPassage || target == step_.Start()) {
                    continue;
                }
                // The target is resolved against the play as it was before the move, so its tests
                // do not see its own charges or writes.
                step_.ForEachResolution(target, state, [&](const Resolution& entered) {
                    const Charged charged =
                        step_.Charge(state, entered.changes, ReachableStates::Charging::Full);
                    if (charged.moved) {
                        // A copy, since the other choices and resolutions still need the unchanged
                        // state.
                        PlayState moved = state;
                        step_.Write(moved, entered.writes);
                        moved.money = charged.moved->first;
                        moved.diamonds = charged.moved->second;
                        // Comes after Write, which may have set keys that nothing from the target
                        // on tests.
                        Forget(target, moved);
                        next.emplace_back(target, std::move(moved));
                    }
                    // A move refused for diamonds can still leave the play at this passage with a
                    // different amount of money. When the money is unchanged, the result would be
                    // the present play again, so it is not queued.
                    if (charged.refusedForDiamonds && !(*charged.refusedForDiamonds == state.money)) {
                        PlayState kept = state;
                        kept.money = *charged.refusedForDiamonds;
                        next.emplace_back(passage, std::move(kept));
                    }
                });
            }
        });
    }

    PlayStep& step_;
    const std::vector<char>& suspects_;
    const Keys live_;
    std::unordered_set<std::string> seen_;
    std::unordered_map<std::size_t, ReachableStates::Stuck> found_;
};

}  // namespace

std::unordered_map<std::size_t, ReachableStates::Stuck> FindSoftlocks(PlayStep& step,
                                                                      const std::vector<char>& suspects) {
    return Search(step, suspects).Run();
}

}  // namespace Game::detail
