#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/StringHash.h"
#include "game/choices/Links.h"
#include "game/persistence/Value.h"
#include "game/story/AmountRange.h"
#include "game/story/PlayerValues.h"
#include "game/story/ReachableStates.h"
#include "game/story/ResolvedPassage.h"
#include "game/story/StoryGraph.h"

namespace Game::detail {

inline constexpr std::size_t noBit = static_cast<std::size_t>(-1);
// The bits of one tested key in a state: it may be missing, it may hold any text at all, or one of the
// texts that the story or the new game's data can put there.
inline constexpr std::size_t absentBit = 0;
inline constexpr std::size_t anyBit = 1;
inline constexpr std::size_t firstTextBit = 2;

// A saved key that some condition tests, and every text that a passage, a block or the new game's data can
// put under it.
struct TrackedKey {
    std::string name;
    std::vector<std::string> texts;
    std::unordered_map<std::string, std::size_t, Engine::StringHash, std::equal_to<>> bitOf;
    std::size_t offset = 0;  // of its first bit in a state
    bool setByPassage = false;
    bool setByGame = false;
    bool inStartData = false;

    std::size_t Bits() const { return firstTextBit + texts.size(); }
    void Add(std::string_view text) {
        if (!bitOf.contains(text)) {
            bitOf.emplace(std::string(text), firstTextBit + texts.size());
            texts.emplace_back(text);
        }
    }
    std::size_t BitOf(std::string_view text) const {
        auto found = bitOf.find(text);
        return found == bitOf.end() ? anyBit : found->second;
    }
};

// What readers may hold at a passage: per tested key the texts it may have, and ranges of money and
// diamonds. A real play holds one text per key and one amount of each.
struct PlayState {
    std::vector<std::uint64_t> bits;
    AmountRange money;
    AmountRange diamonds;

    bool Has(std::size_t bit) const { return (bits[bit / 64] >> (bit % 64)) & 1U; }
    void Put(std::size_t bit) { bits[bit / 64] |= std::uint64_t{1} << (bit % 64); }
    void Clear(std::size_t bit) { bits[bit / 64] &= ~(std::uint64_t{1} << (bit % 64)); }
};

// A key that the passage's conditions test, and the texts they expect of it.
struct TestedKey {
    std::size_t key;
    std::vector<std::string> expected;
    std::vector<std::size_t> expectedBits;  // noBit for a text that nothing can set
};

// One way the passage resolves, for one pick of its tested keys' values.
struct Resolution {
    PlayerValues::Changes changes;
    std::vector<std::pair<std::size_t, std::size_t>> writes;  // a tracked key and the bit of its new text
    std::vector<Links> choices;
    std::vector<StoryGraph::BlockPlace> applied;
};

struct Charged {
    std::optional<std::pair<AmountRange, AmountRange>> moved;  // money and diamonds after the move
    bool refusedForMoney = false;
    std::optional<AmountRange> refusedForDiamonds;  // the money then held, as the money is charged first
};

// One step of play over sets of saved values and ranges of money and diamonds, by the game's own rules: the
// passage resolver gives blocks and choices under the tested keys' values, the player values' rule of a
// move charges, a choice of "Start" restarts. Only the keys that conditions test are followed.
class PlayStep {
public:
    PlayStep(const StoryGraph& graph, const ValueMap& startData, AmountRange startMoney);

    const StoryGraph& Graph() const { return graph_; }
    std::size_t Start() const { return start_; }
    AmountRange StartMoney() const { return startMoney_; }
    const std::vector<TrackedKey>& Keys() const { return keys_; }
    const std::vector<TestedKey>& Tested(std::size_t passage) const { return passages_[passage].tested; }
    std::size_t BlockCount(std::size_t passage, BlockKind kind) const {
        return passages_[passage].blocks[kind == BlockKind::If ? 0 : 1].size();
    }

    // A new game's saved data, holding `diamonds` and the start money.
    PlayState First(std::int32_t diamonds) const;
    // A restart saves "Start" as written, gives the start money and keeps what a restart keeps.
    PlayState Restarted(const PlayState& from) const;
    void Write(PlayState& state, const std::vector<std::pair<std::size_t, std::size_t>>& writes) const;
    Charged Charge(const PlayState& state, const PlayerValues::Changes& changes,
                   ReachableStates::Charging charging) const;
    // Whether a reader at `passage` with the lowest amounts of `state` may be unable to pay for any choice.
    bool CannotPay(std::size_t passage, const PlayState& state);

    // Calls `visit` with each way `passage` resolves under the saved values of `state`: each tested key
    // takes each expected text it may hold, and one text that matches none when it may hold such a one.
    template <class Visit>
    void ForEachResolution(std::size_t passage, const PlayState& state, Visit&& visit) {
        PassageSteps& facts = passages_[passage];
        const std::size_t count = facts.tested.size();
        std::vector<std::vector<std::size_t>> picks(count);
        for (std::size_t i = 0; i < count; ++i) {
            const TestedKey& tested = facts.tested[i];
            const TrackedKey& key = keys_[tested.key];
            const bool any = state.Has(key.offset + anyBit);
            for (std::size_t e = 0; e < tested.expected.size(); ++e) {
                if (any ||
                    (tested.expectedBits[e] != noBit && state.Has(key.offset + tested.expectedBits[e]))) {
                    picks[i].push_back(e);
                }
            }
            bool other = any || state.Has(key.offset + absentBit);
            for (std::size_t b = firstTextBit; b < key.Bits() && !other; ++b) {
                other = state.Has(key.offset + b) &&
                        std::find(tested.expectedBits.begin(), tested.expectedBits.end(), b) ==
                            tested.expectedBits.end();
            }
            if (other) {
                picks[i].push_back(tested.expected.size());
            }
        }
        std::vector<std::size_t> at(count, 0);
        while (true) {
            visit(Resolve(passage, picks, at));
            std::size_t i = 0;
            while (i < count && ++at[i] == picks[i].size()) {
                at[i++] = 0;
            }
            if (i == count) {
                return;
            }
        }
    }

private:
    struct PassageSteps {
        std::vector<TestedKey> tested;
        std::vector<Engine::JsonValue> blocks[2];  // of "if" and of "else"
        // By the pick's number: each tested key's pick counts in the base of its expected texts plus one.
        std::unordered_map<std::uint64_t, Resolution> resolutions;
    };

    const Resolution& Resolve(std::size_t passage, const std::vector<std::vector<std::size_t>>& picks,
                              const std::vector<std::size_t>& at);
    std::vector<std::pair<std::size_t, std::size_t>> Writes(const ResolvedPassage& resolved) const;
    void TrackKeys();

    const StoryGraph& graph_;
    const ValueMap startData_;
    const AmountRange startMoney_;
    std::size_t start_ = StoryGraph::noPassage;
    std::vector<TrackedKey> keys_;
    std::unordered_map<std::string_view, std::size_t> keyIndex_;
    std::size_t bitCount_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> restartWrites_;
    std::vector<PassageSteps> passages_;
};

}  // namespace Game::detail
