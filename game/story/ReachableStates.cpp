#include "game/story/ReachableStates.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "game/choices/Links.h"
#include "game/persistence/Statistics.h"
#include "game/story/ConditionalBlocks.h"
#include "game/story/PassageResolver.h"
#include "game/story/PassageRoles.h"
#include "game/story/PictureKey.h"
#include "game/story/PlayerValues.h"
#include "game/story/WholeNumber.h"

namespace Game {
namespace {

using Outcome = PlayerValues::Outcome;
using BlockPlace = StoryGraph::BlockPlace;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::size_t noBit = static_cast<std::size_t>(-1);
// The bits of one tested key in a state: it may be missing, it may hold any text at all, or one of the
// texts that the story or the new game's data can put there.
constexpr std::size_t absentBit = 0;
constexpr std::size_t anyBit = 1;
constexpr std::size_t firstTextBit = 2;
// Times a passage is worked on before a range of it that still grows is widened to its bound: a loop that
// pays every time round would otherwise take as many rounds as the amount allows.
constexpr int widenAfter = 8;
// Plays that the search for a reader unable to pay may look at, over the whole story.
constexpr std::size_t witnessBudget = 100000;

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

struct State {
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
    std::vector<BlockPlace> applied;
};

struct PassageFacts {
    std::vector<TestedKey> tested;
    std::vector<Engine::JsonValue> blocks[2];  // of "if" and of "else"
    std::vector<char> appliedOnEntry[2];
    std::vector<char> appliedOnChoices[2];
    // By the pick's number: each tested key's pick counts in the base of its expected texts plus one.
    std::unordered_map<std::uint64_t, Resolution> resolutions;
    std::vector<ReachableStates::ChoiceOutcome> outcomes;
    std::optional<State> state;
    int processed = 0;
    bool queued = false;
};

std::size_t Side(BlockKind kind) {
    return kind == BlockKind::If ? 0 : 1;
}

AmountRange Shifted(const AmountRange& range, std::optional<std::int32_t> change) {
    return {SaturatingAdd(range.low, change.value_or(0)), SaturatingAdd(range.high, change.value_or(0))};
}

// The lowest amount of `range` that `taken` accepts, for a rule that takes every larger amount as well.
template <class Taken>
std::optional<std::int32_t> LowestTaken(const AmountRange& range, Taken&& taken) {
    if (!taken(range.high)) {
        return std::nullopt;
    }
    if (taken(range.low)) {
        return range.low;
    }
    std::int64_t refused = range.low;
    std::int64_t accepted = range.high;
    while (accepted - refused > 1) {
        const std::int64_t middle = refused + (accepted - refused) / 2;
        (taken(static_cast<std::int32_t>(middle)) ? accepted : refused) = middle;
    }
    return static_cast<std::int32_t>(accepted);
}

// What the move's own rule does with a reader holding `money` and `diamonds`.
std::pair<Outcome, PlayerValues> Move(const PlayerValues::Changes& changes, std::int32_t money,
                                      std::int32_t diamonds) {
    PlayerValues values;
    values.money = money;
    values.diamonds = diamonds;
    // A value that is not a whole number refuses every move; it is reported on its own, and counted 0 here.
    const Outcome outcome = values.Move(changes, true);
    return {outcome, values};
}

struct Charged {
    std::optional<std::pair<AmountRange, AmountRange>> moved;  // money and diamonds after the move
    bool refusedForMoney = false;
    std::optional<AmountRange> refusedForDiamonds;  // the money then held, as the money is charged first
};

}  // namespace

class ReachableStates::Solver {
public:
    Solver(const StoryGraph& graph, const Options& options) : graph_(graph), options_(options) {
        facts_.resize(graph.Passages().size());
        start_ = graph.Find(startPassage);
        TrackKeys();
        if (start_ == StoryGraph::noPassage) {
            return;
        }
        State first{.bits = std::vector<std::uint64_t>((bitCount_ + 63) / 64),
                    .money = options.startMoney,
                    .diamonds = {options.startDiamonds, options.startDiamonds}};
        for (const TrackedKey& key : keys_) {
            const Value* saved = options.startData.Find(key.name);
            first.Put(key.offset + (key.setByGame      ? anyBit
                                    : saved != nullptr ? key.BitOf(TextOf(*saved))
                                                       : absentBit));
        }
        firstState_ = first;
        Order();
        Join(start_, Restarted(first));
        while (!queue_.empty()) {
            const std::size_t passage = queue_.top().second;
            queue_.pop();
            facts_[passage].queued = false;
            ++facts_[passage].processed;
            Process(passage);
        }
    }

    const PassageFacts& Facts(std::size_t passage) const { return facts_[passage]; }
    const std::vector<TrackedKey>& Keys() const { return keys_; }

    // A passage where the joined states allow a reader who can pay for no choice is only a suspect: its
    // lowest amounts may come from different paths. A suspect is reported only when a search of real plays
    // of one play-through (one value per key, one amount of each currency) arrives there unable to pay.
    // Plays that differ only in keys that nothing later tests are one play to it. The search is bounded, so
    // it errs towards silence; only the keys that the game sets keep any value in it.
    std::optional<ReachableStates::Stuck> FindStuck(std::size_t passage) {
        if (!witnessesSearched_) {
            SearchWitnesses();
        }
        auto found = witnesses_.find(passage);
        return found == witnesses_.end() ? std::nullopt
                                         : std::optional<ReachableStates::Stuck>(found->second);
    }

private:
    bool CannotPay(std::size_t passage, const State& state) {
        const std::int32_t money = state.money.low;
        const std::int32_t diamonds = state.diamonds.low;
        bool stuck = false;
        ForEachResolution(passage, state, [&](const Resolution& shown) {
            if (stuck) {
                return;
            }
            // A choice of a passage the story lacks is a fault of its own, and no refusal.
            bool refusable = false;
            bool wayOut = false;
            for (const Links& choice : shown.choices) {
                const std::size_t target = graph_.Find(choice.link);
                wayOut = wayOut || target == start_;
                if (target == StoryGraph::noPassage || target == start_) {
                    continue;
                }
                refusable = true;
                ForEachResolution(target, state, [&](const Resolution& entered) {
                    const auto [outcome, after] = Move(entered.changes, money, diamonds);
                    // Money paid before a refusal for diamonds changes what the reader can do next.
                    wayOut = wayOut || outcome == Outcome::Moved ||
                             (outcome == Outcome::RefusedForDiamonds && after.money > money);
                });
            }
            stuck = refusable && !wayOut;
        });
        return stuck;
    }

    void SearchWitnesses() {
        witnessesSearched_ = true;
        std::vector<char> suspect(facts_.size(), 0);
        bool anySuspect = false;
        for (std::size_t p = 0; p < facts_.size(); ++p) {
            if (facts_[p].state && CannotPay(p, *facts_[p].state)) {
                suspect[p] = 1;
                anySuspect = true;
            }
        }
        if (!anySuspect) {
            return;
        }
        FindLiveKeys();
        // Depth first, the costliest move first, as a reader who spends everything.
        std::unordered_set<std::string> seen;
        std::vector<std::pair<std::size_t, State>> stack;
        State first = Restarted(firstState_);
        first.money = {options_.startMoney.low, options_.startMoney.low};
        Forget(start_, first);
        stack.emplace_back(start_, std::move(first));
        std::vector<std::pair<std::size_t, State>> next;
        while (!stack.empty() && seen.size() < witnessBudget) {
            auto [passage, state] = std::move(stack.back());
            stack.pop_back();
            std::string key(sizeof(std::size_t) + sizeof(std::int32_t) * 2, '\0');
            std::memcpy(key.data(), &passage, sizeof passage);
            std::memcpy(key.data() + sizeof passage, &state.money.low, sizeof(std::int32_t));
            std::memcpy(key.data() + sizeof passage + sizeof(std::int32_t), &state.diamonds.low,
                        sizeof(std::int32_t));
            key.append(reinterpret_cast<const char*>(state.bits.data()),
                       state.bits.size() * sizeof(std::uint64_t));
            if (!seen.insert(std::move(key)).second) {
                continue;
            }
            if (suspect[passage] && !witnesses_.contains(passage) && CannotPay(passage, state)) {
                witnesses_.emplace(passage, ReachableStates::Stuck{state.money.low, state.diamonds.low});
            }
            next.clear();
            Successors(passage, state, next);
            std::stable_sort(next.begin(), next.end(), [](const auto& a, const auto& b) {
                return a.second.money.low > b.second.money.low;
            });
            for (auto& successor : next) {
                stack.push_back(std::move(successor));
            }
        }
    }

    // The keys that the passage or one after it in the same play-through tests.
    void FindLiveKeys() {
        const std::size_t words = (keys_.size() + 63) / 64;
        live_.assign(facts_.size(), std::vector<std::uint64_t>(words, 0));
        std::vector<std::vector<std::size_t>> before(facts_.size());
        for (const StoryGraph::Choice& choice : graph_.Choices()) {
            if (choice.to != StoryGraph::noPassage && choice.to != start_) {
                before[choice.to].push_back(choice.from);
            }
        }
        std::vector<std::size_t> work;
        for (std::size_t p = 0; p < facts_.size(); ++p) {
            for (const TestedKey& tested : facts_[p].tested) {
                live_[p][tested.key / 64] |= std::uint64_t{1} << (tested.key % 64);
            }
            work.push_back(p);
        }
        while (!work.empty()) {
            const std::size_t p = work.back();
            work.pop_back();
            for (std::size_t q : before[p]) {
                bool grew = false;
                for (std::size_t w = 0; w < words; ++w) {
                    grew = grew || (live_[p][w] & ~live_[q][w]) != 0;
                    live_[q][w] |= live_[p][w];
                }
                if (grew) {
                    work.push_back(q);
                }
            }
        }
    }

    // Keys that nothing from `passage` on tests read as missing, so plays that differ only there meet.
    void Forget(std::size_t passage, State& state) const {
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            if (keys_[k].setByGame || ((live_[passage][k / 64] >> (k % 64)) & 1U) != 0) {
                continue;
            }
            for (std::size_t b = 0; b < keys_[k].Bits(); ++b) {
                state.Clear(keys_[k].offset + b);
            }
            state.Put(keys_[k].offset + absentBit);
        }
    }

    void Successors(std::size_t passage, const State& state,
                    std::vector<std::pair<std::size_t, State>>& next) {
        ForEachResolution(passage, state, [&](const Resolution& shown) {
            for (const Links& choice : shown.choices) {
                const std::size_t target = graph_.Find(choice.link);
                if (target == StoryGraph::noPassage) {
                    continue;
                }
                // A restart begins another play-through, which this search leaves alone.
                if (target == start_) {
                    continue;
                }
                ForEachResolution(target, state, [&](const Resolution& entered) {
                    const Charged charged = Charge(state, entered.changes);
                    if (charged.moved) {
                        State moved = state;
                        Write(moved, entered.writes);
                        moved.money = charged.moved->first;
                        moved.diamonds = charged.moved->second;
                        Forget(target, moved);
                        next.emplace_back(target, std::move(moved));
                    }
                    if (charged.refusedForDiamonds && !(*charged.refusedForDiamonds == state.money)) {
                        State kept = state;
                        kept.money = *charged.refusedForDiamonds;
                        next.emplace_back(passage, std::move(kept));
                    }
                });
            }
        });
    }

    // Passages are worked on in reverse post-order of the choices from "Start", so that a passage whose
    // every way in comes earlier is worked on once, after all of them.
    void Order() {
        const std::size_t count = facts_.size();
        order_.assign(count, count);
        std::vector<char> seen(count, 0);
        std::vector<std::pair<std::size_t, std::size_t>> stack{{start_, 0}};
        seen[start_] = 1;
        std::size_t next = count;
        while (!stack.empty()) {
            auto& [passage, choice] = stack.back();
            const std::vector<std::size_t>& choices = graph_.Passages()[passage].choices;
            if (choice == choices.size()) {
                order_[passage] = --next;
                stack.pop_back();
                continue;
            }
            const std::size_t target = graph_.Choices()[choices[choice++]].to;
            if (target != StoryGraph::noPassage && !seen[target]) {
                seen[target] = 1;
                stack.emplace_back(target, 0);
            }
        }
    }

    void TrackKeys() {
        std::unordered_map<std::string_view, std::size_t>& index = keyIndex_;
        for (std::size_t p = 0; p < facts_.size(); ++p) {
            const Engine::JsonValue node = graph_.Passages()[p].node;
            PassageFacts& facts = facts_[p];
            for (auto [kind, name] : {std::pair{BlockKind::If, "if"}, std::pair{BlockKind::Else, "else"}}) {
                for (Engine::JsonValue block : node[name].GetElements()) {
                    facts.blocks[Side(kind)].push_back(block);
                }
                facts.appliedOnEntry[Side(kind)].assign(facts.blocks[Side(kind)].size(), 0);
                facts.appliedOnChoices[Side(kind)].assign(facts.blocks[Side(kind)].size(), 0);
            }
            if (node["if"].IsMissing()) {
                continue;
            }
            for (Engine::JsonValue block : facts.blocks[0]) {
                for (Engine::JsonValue condition : block["conditions"].GetElements()) {
                    for (auto [key, expected] : condition.GetMembers()) {
                        auto [found, fresh] = index.try_emplace(key, keys_.size());
                        if (fresh) {
                            keys_.emplace_back().name = key;
                        }
                        auto tested =
                            std::find_if(facts.tested.begin(), facts.tested.end(),
                                         [&](const TestedKey& t) { return t.key == found->second; });
                        if (tested == facts.tested.end()) {
                            tested = facts.tested.insert(facts.tested.end(), {found->second, {}, {}});
                        }
                        std::string text = expected.TextForm();
                        if (std::find(tested->expected.begin(), tested->expected.end(), text) ==
                            tested->expected.end()) {
                            tested->expected.push_back(std::move(text));
                        }
                    }
                }
            }
        }
        // Every text that a passage or an applying block can save under a tested key.
        for (const StoryGraph::Passage& passage : graph_.Passages()) {
            auto collect = [&](Engine::JsonValue holder, std::optional<BlockKind> kind) {
                for (auto [key, value] : holder.GetMembers()) {
                    const bool taken = kind ? ResolutionTakesKey(*kind, key)
                                            : key != "if" && key != "links" && key != "info_links";
                    auto found = index.find(key);
                    if (taken && found != index.end()) {
                        keys_[found->second].setByPassage = true;
                        keys_[found->second].Add(value.TextForm());
                    }
                }
            };
            collect(passage.node, std::nullopt);
            for (auto [kind, name] : {std::pair{BlockKind::If, "if"}, std::pair{BlockKind::Else, "else"}}) {
                for (Engine::JsonValue block : passage.node[name].GetElements()) {
                    collect(block, kind);
                }
            }
        }
        for (TrackedKey& key : keys_) {
            key.setByGame = IsSetByTheGame(key.name);
            if (const Value* saved = options_.startData.Find(key.name)) {
                key.inStartData = true;
                key.Add(TextOf(*saved));
            }
            key.offset = bitCount_;
            bitCount_ += key.Bits();
        }
        for (PassageFacts& facts : facts_) {
            for (TestedKey& tested : facts.tested) {
                for (const std::string& text : tested.expected) {
                    const std::size_t bit = keys_[tested.key].BitOf(text);
                    tested.expectedBits.push_back(bit == anyBit ? noBit : bit);
                }
            }
        }
        if (start_ != StoryGraph::noPassage) {
            restartWrites_ = Writes(PassageResolver::Plain(graph_.Passages()[start_].node));
        }
    }

    std::vector<std::pair<std::size_t, std::size_t>> Writes(const ResolvedPassage& resolved) const {
        std::vector<std::pair<std::size_t, std::size_t>> writes;
        for (const auto& [key, value] : resolved.values) {
            auto found = keyIndex_.find(key);
            if (found == keyIndex_.end() || keys_[found->second].setByGame) {
                continue;
            }
            const auto* text = std::get_if<std::string>(&value);
            writes.emplace_back(found->second, text != nullptr ? keys_[found->second].BitOf(*text) : anyBit);
        }
        return writes;
    }

    void Write(State& state, const std::vector<std::pair<std::size_t, std::size_t>>& writes) const {
        for (const auto& [key, bit] : writes) {
            for (std::size_t b = 0; b < keys_[key].Bits(); ++b) {
                state.Clear(keys_[key].offset + b);
            }
            state.Put(keys_[key].offset + bit);
        }
    }

    // A restart saves "Start" as written, gives the start money and keeps what a restart keeps.
    State Restarted(const State& from) const {
        State state = from;
        Write(state, restartWrites_);
        if (!PlayerValues::RowOf(&PlayerValues::money).keptByRestart) {
            state.money = options_.startMoney;
        }
        if (!PlayerValues::RowOf(&PlayerValues::diamonds).keptByRestart) {
            state.diamonds = {0, 0};
        }
        return state;
    }

    // Calls `visit` with each way `passage` resolves under the saved values of `state`: each tested key
    // takes each expected text it may hold, and one text that matches none when it may hold such a one.
    template <class Visit>
    void ForEachResolution(std::size_t passage, const State& state, Visit&& visit) {
        PassageFacts& facts = facts_[passage];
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

    const Resolution& Resolve(std::size_t passage, const std::vector<std::vector<std::size_t>>& picks,
                              const std::vector<std::size_t>& at) {
        PassageFacts& facts = facts_[passage];
        std::uint64_t number = 0;
        for (std::size_t i = facts.tested.size(); i-- > 0;) {
            number = number * (facts.tested[i].expected.size() + 1) + picks[i][at[i]];
        }
        auto [found, fresh] = facts.resolutions.try_emplace(number);
        if (!fresh) {
            return found->second;
        }
        // The saved values that the conditions see; a key that matches none of its texts is left out, as a
        // missing key matches nothing either.
        ValueMap probe;
        for (std::size_t i = 0; i < facts.tested.size(); ++i) {
            const TestedKey& tested = facts.tested[i];
            if (picks[i][at[i]] < tested.expected.size()) {
                probe.Set(keys_[tested.key].name, Value(tested.expected[picks[i][at[i]]]));
            }
        }
        const Engine::JsonValue node = graph_.Passages()[passage].node;
        Resolution& resolution = found->second;
        const ResolvedPassage resolved = PassageResolver::Resolve(node, probe);
        resolution.changes = resolved.changes;
        resolution.writes = Writes(resolved);
        resolution.choices = PassageResolver::Choices(node, probe).links;
        ForEachApplyingBlock(node, probe, BlockRule::EveryApplying,
                             [&](Engine::JsonValue block, BlockKind kind) {
                                 const std::vector<Engine::JsonValue>& blocks = facts.blocks[Side(kind)];
                                 for (std::size_t i = 0; i < blocks.size(); ++i) {
                                     if (blocks[i].SameNode(block)) {
                                         resolution.applied.push_back({kind, i});
                                     }
                                 }
                             });
        return resolution;
    }

    Charged Charge(const State& state, const PlayerValues::Changes& changes) const {
        const auto& money = changes[PlayerValues::IndexOf(&PlayerValues::money)];
        const auto& diamonds = changes[PlayerValues::IndexOf(&PlayerValues::diamonds)];
        Charged charged;
        if (options_.charging == Charging::None) {
            charged.moved = {Shifted(state.money, money), Shifted(state.diamonds, diamonds)};
            return charged;
        }
        // The rule refuses a reader for holding too little, never for holding more, so the lowest amount it
        // takes splits each range into the refused and the taken.
        const std::optional<std::int32_t> leastMoney = LowestTaken(state.money, [&](std::int32_t held) {
            return Move(changes, held, int32Max).first != Outcome::RefusedForMoney;
        });
        if (!leastMoney) {
            charged.refusedForMoney = true;
            return charged;
        }
        charged.refusedForMoney = *leastMoney > state.money.low;
        const AmountRange moneyAfter{Move(changes, *leastMoney, int32Max).second.money,
                                     Move(changes, state.money.high, int32Max).second.money};
        if (options_.charging == Charging::MoneyOnly) {
            charged.moved = {moneyAfter, Shifted(state.diamonds, diamonds)};
            return charged;
        }
        const std::optional<std::int32_t> leastDiamonds = LowestTaken(state.diamonds, [&](std::int32_t held) {
            return Move(changes, state.money.high, held).first == Outcome::Moved;
        });
        if (!leastDiamonds || *leastDiamonds > state.diamonds.low) {
            charged.refusedForDiamonds = moneyAfter;
        }
        if (leastDiamonds) {
            charged.moved = {moneyAfter,
                             {Move(changes, state.money.high, *leastDiamonds).second.diamonds,
                              Move(changes, state.money.high, state.diamonds.high).second.diamonds}};
        }
        return charged;
    }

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
        outcome.leastMoneyCost = outcome.leastDiamondsCost = std::numeric_limits<std::int64_t>::max();
        return outcomes.size() - 1;
    }

    void Process(std::size_t passage) {
        const State state = *facts_[passage].state;
        ForEachResolution(passage, state, [&](const Resolution& shown) {
            for (const BlockPlace& block : shown.applied) {
                facts_[passage].appliedOnChoices[Side(block.kind)][block.index] = 1;
                facts_[passage].appliedOnEntry[Side(block.kind)][block.index] = 1;
            }
            for (const Links& choice : shown.choices) {
                const std::size_t outcome = OutcomeOf(passage, choice);
                const std::size_t target = graph_.Find(choice.link);
                if (target == StoryGraph::noPassage) {
                    continue;
                }
                if (target == start_) {
                    ChoiceOutcome& taken = facts_[passage].outcomes[outcome];
                    taken.taken = true;
                    taken.leastMoneyCost = taken.leastDiamondsCost = 0;
                    Join(start_, Restarted(state));
                    continue;
                }
                ForEachResolution(target, state, [&](const Resolution& entered) {
                    Enter(passage, outcome, state, target, entered);
                });
            }
        });
    }

    void Enter(std::size_t from, std::size_t outcome, const State& state, std::size_t target,
               const Resolution& entered) {
        ChoiceOutcome& record = facts_[from].outcomes[outcome];
        auto cost = [&](std::int32_t PlayerValues::*field) {
            return std::max<std::int64_t>(
                0, -std::int64_t{entered.changes[PlayerValues::IndexOf(field)].value_or(0)});
        };
        record.leastMoneyCost = std::min(record.leastMoneyCost, cost(&PlayerValues::money));
        record.leastDiamondsCost = std::min(record.leastDiamondsCost, cost(&PlayerValues::diamonds));
        const Charged charged = Charge(state, entered.changes);
        record.refusedForMoney = record.refusedForMoney || charged.refusedForMoney;
        record.refusedForDiamonds = record.refusedForDiamonds || charged.refusedForDiamonds.has_value();
        if (charged.moved) {
            record.taken = true;
            for (const BlockPlace& block : entered.applied) {
                facts_[target].appliedOnEntry[Side(block.kind)][block.index] = 1;
            }
            State next = state;
            Write(next, entered.writes);
            next.money = charged.moved->first;
            next.diamonds = charged.moved->second;
            Join(target, std::move(next));
        }
        if (charged.refusedForDiamonds && !(*charged.refusedForDiamonds == state.money)) {
            State kept = state;
            kept.money = *charged.refusedForDiamonds;
            Join(from, std::move(kept));
        }
    }

    void Join(std::size_t passage, State next) {
        PassageFacts& facts = facts_[passage];
        bool changed = false;
        if (!facts.state) {
            facts.state = std::move(next);
            changed = true;
        } else {
            State& state = *facts.state;
            for (std::size_t i = 0; i < state.bits.size(); ++i) {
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

    static AmountRange Widened(const AmountRange& old, const AmountRange& grown, std::int32_t floor) {
        return {grown.low < old.low ? floor : grown.low, grown.high > old.high ? int32Max : grown.high};
    }

    const StoryGraph& graph_;
    const Options options_;
    std::size_t start_ = StoryGraph::noPassage;
    std::vector<TrackedKey> keys_;
    std::unordered_map<std::string_view, std::size_t> keyIndex_;
    std::size_t bitCount_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> restartWrites_;
    std::vector<PassageFacts> facts_;
    std::vector<std::size_t> order_;
    State firstState_;
    bool witnessesSearched_ = false;
    std::vector<std::vector<std::uint64_t>> live_;  // by passage, a bit per tracked key
    std::unordered_map<std::size_t, ReachableStates::Stuck> witnesses_;
    std::priority_queue<std::pair<std::size_t, std::size_t>, std::vector<std::pair<std::size_t, std::size_t>>,
                        std::greater<>>
        queue_;
};

ReachableStates::ReachableStates(const StoryGraph& graph, const Options& options)
    : solver_(std::make_unique<Solver>(graph, options)) {}

ReachableStates::~ReachableStates() = default;

bool ReachableStates::Reached(std::size_t passage) const {
    return solver_->Facts(passage).state.has_value();
}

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

std::optional<ReachableStates::Stuck> ReachableStates::FindStuck(std::size_t passage) const {
    return solver_->FindStuck(passage);
}

std::vector<std::string_view> ReachableStates::KeysNeverSet() const {
    std::vector<std::string_view> keys;
    for (const TrackedKey& key : solver_->Keys()) {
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
