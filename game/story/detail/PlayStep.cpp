/*
 * Plays the story for whole sets of readers at once: a PlayState says which texts each tested key
 * may hold and between which amounts the money and diamonds lie. The constructor collects the keys
 * and gives each its bits, and the rest depends on that layout. ForEachResolution goes through the
 * ways a passage can resolve under a state and gets each from Resolve, which keeps the results for
 * reuse. Charge then splits the amounts into refused and moved, Write applies the texts, and
 * Restarted gives the state after a return to the start passage.
 */
#include "game/story/detail/PlayStep.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "game/story/BlockKeys.h"
#include "game/story/ConditionalBlocks.h"
#include "game/story/PassageResolver.h"
#include "game/story/PassageRoles.h"
#include "game/story/WholeNumber.h"

namespace Game::detail {
namespace {

using Outcome = PlayerValues::Outcome;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// The index into PassageSteps::blocks; BlockCount in the header uses the same order.
std::size_t Side(BlockKind kind) {
    return kind == BlockKind::If ? 0 : 1;
}

// No refusal is applied, so an amount can fall below zero: 10 to 50 with a change of -20 gives -10
// to 30. An absent change counts as 0.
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
    // A binary search in which `refused` is always an amount the rule refuses and `accepted` one
    // it takes. For 0 to 100 and a rule that takes 30 and more, it tries 50, 25, 37, 31, 28, 29
    // and 30 and returns 30. The 64-bit type is needed because the distance between two 32-bit
    // amounts can exceed 32 bits.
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
    // Each trial runs on fresh values, so nothing carries over to the next. They are returned
    // after a refusal too, as the money may have changed before the diamonds were refused.
    PlayerValues values;
    values.money = money;
    values.diamonds = diamonds;
    // A value that is not a whole number refuses every move; it is reported on its own, and counted 0 here.
    const Outcome outcome = values.Move(changes, true);
    return {outcome, values};
}

}  // namespace

// `graph` is kept by reference and the blocks are taken from it, so it must outlive this object;
// the start data is copied.
PlayStep::PlayStep(const StoryGraph& graph, const ValueMap& startData, AmountRange startMoney)
    : graph_(graph), startData_(startData), startMoney_(startMoney), start_(graph.Find(startPassage)) {
    passages_.resize(graph.Passages().size());
    TrackKeys();
}

PlayState PlayStep::First(std::int32_t diamonds) const {
    // The division rounds up to whole words: 65 bits need two.
    PlayState first{.bits = std::vector<std::uint64_t>((bitCount_ + 63) / 64),
                    .money = startMoney_,
                    .diamonds = {diamonds, diamonds}};
    // Each key starts with exactly one bit. A saved text is sure to have its own, because
    // TrackKeys added the start data's texts.
    for (const TrackedKey& key : keys_) {
        const Value* saved = startData_.Find(key.name);
        first.Put(key.offset + (key.setByGame      ? anyBit
                                : saved != nullptr ? key.BitOf(TextOf(*saved))
                                                   : absentBit));
    }
    return first;
}

void PlayStep::TrackKeys() {
    std::unordered_map<std::string_view, std::size_t>& index = keyIndex_;
    for (std::size_t p = 0; p < passages_.size(); ++p) {
        const Engine::JsonValue node = graph_.Passages()[p].node;
        PassageSteps& facts = passages_[p];
        for (auto [kind, name] : {std::pair{BlockKind::If, "if"}, std::pair{BlockKind::Else, "else"}}) {
            for (Engine::JsonValue block : node[name].GetElements()) {
                facts.blocks[Side(kind)].push_back(block);
            }
        }
        // A passage without "if" tests no key, so ForEachResolution visits it exactly once.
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
                    // A plain copy: clang 14 does not let a lambda capture a structured binding.
                    const auto keyIndex = found->second;
                    auto tested = std::find_if(facts.tested.begin(), facts.tested.end(),
                                               [keyIndex](const TestedKey& t) { return t.key == keyIndex; });
                    if (tested == facts.tested.end()) {
                        tested = facts.tested.insert(facts.tested.end(), {keyIndex, {}, {}});
                    }
                    std::string text = expected.TextForm();
                    // Picks are indexes into `expected`, so a repeated text would make two picks
                    // of the same value and visit one resolution twice.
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
        // This needs a second pass over the story, since a passage can set a key that only a later
        // passage tests.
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
            // Blocks count here whether or not they can ever apply. A text too many only adds a
            // bit, while a missing one would fall under `anyBit`.
            for (Engine::JsonValue block : passage.node[name].GetElements()) {
                collect(block, kind);
            }
        }
    }
    for (TrackedKey& key : keys_) {
        key.setByGame = ReachableStates::IsSetByTheGame(key.name);
        if (const Value* saved = startData_.Find(key.name)) {
            key.inStartData = true;
            key.Add(TextOf(*saved));
        }
        // Offsets can be given only now, because each added text widens its key. A first key with
        // 3 texts takes bits 0 to 4, and the next key starts at 5.
        key.offset = bitCount_;
        bitCount_ += key.Bits();
    }
    for (PassageSteps& facts : passages_) {
        for (TestedKey& tested : facts.tested) {
            for (const std::string& text : tested.expected) {
                // BitOf answers `anyBit` for a text it does not know. Stored as it is, that would
                // look like a settable text, so `noBit` takes its place and only a key that may
                // hold anything can match it.
                const std::size_t bit = keys_[tested.key].BitOf(text);
                tested.expectedBits.push_back(bit == anyBit ? noBit : bit);
            }
        }
    }
    if (start_ != StoryGraph::noPassage) {
        restartWrites_ = Writes(PassageResolver::Plain(graph_.Passages()[start_].node));
    }
}

std::vector<std::pair<std::size_t, std::size_t>> PlayStep::Writes(const ResolvedPassage& resolved) const {
    std::vector<std::pair<std::size_t, std::size_t>> writes;
    for (const auto& [key, value] : resolved.values) {
        auto found = keyIndex_.find(key);
        // Keys that no condition tests are not followed, and one set by the game keeps its
        // `anyBit` whatever a passage writes.
        if (found == keyIndex_.end() || keys_[found->second].setByGame) {
            continue;
        }
        const auto* text = std::get_if<std::string>(&value);
        writes.emplace_back(found->second, text != nullptr ? keys_[found->second].BitOf(*text) : anyBit);
    }
    return writes;
}

void PlayStep::Write(PlayState& state, const std::vector<std::pair<std::size_t, std::size_t>>& writes) const {
    for (const auto& [key, bit] : writes) {
        // A write replaces the old value, so the absent and any bits have to go along with the
        // texts.
        for (std::size_t b = 0; b < keys_[key].Bits(); ++b) {
            state.Clear(keys_[key].offset + b);
        }
        state.Put(keys_[key].offset + bit);
    }
}

PlayState PlayStep::Restarted(const PlayState& from) const {
    PlayState state = from;
    Write(state, restartWrites_);
    if (!PlayerValues::RowOf(&PlayerValues::money).keptByRestart) {
        state.money = startMoney_;
    }
    if (!PlayerValues::RowOf(&PlayerValues::diamonds).keptByRestart) {
        state.diamonds = {0, 0};
    }
    return state;
}

const Resolution& PlayStep::Resolve(std::size_t passage, const std::vector<std::vector<std::size_t>>& picks,
                                    const std::vector<std::size_t>& at) {
    PassageSteps& facts = passages_[passage];
    std::uint64_t number = 0;
    // Each pick is one digit, from 0 to the number of expected texts. With 2 and 1 expected texts
    // the bases are 3 and 2, and the picks 1 and 1 give 1 * 3 + 1 = 4.
    for (std::size_t i = facts.tested.size(); i-- > 0;) {
        number = number * (facts.tested[i].expected.size() + 1) + picks[i][at[i]];
    }
    // References into an unordered_map survive later insertions. CannotPay needs that, as it
    // resolves other passages while it still reads the choices of this one.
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
    // `changes` matter when the passage is about to be entered and `choices` when the reader is
    // already there; CannotPay uses both, each from a different passage.
    resolution.changes = resolved.changes;
    resolution.writes = Writes(resolved);
    resolution.choices = PassageResolver::Choices(node, probe).links;
    ForEachApplyingBlock(node, probe, BlockRule::EveryApplying, [&](Engine::JsonValue block, BlockKind kind) {
        const std::vector<Engine::JsonValue>& blocks = facts.blocks[Side(kind)];
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Compared by node and not by content, so two blocks with equal text keep separate
            // places.
            if (blocks[i].SameNode(block)) {
                resolution.applied.push_back({kind, i});
            }
        }
    });
    return resolution;
}

Charged PlayStep::Charge(const PlayState& state, const PlayerValues::Changes& changes,
                         ReachableStates::Charging charging) const {
    const auto& money = changes[PlayerValues::IndexOf(&PlayerValues::money)];
    const auto& diamonds = changes[PlayerValues::IndexOf(&PlayerValues::diamonds)];
    Charged charged;
    if (charging == ReachableStates::Charging::None) {
        charged.moved = {Shifted(state.money, money), Shifted(state.diamonds, diamonds)};
        return charged;
    }
    // The rule refuses a reader for holding too little, never for holding more, so the lowest amount it
    // takes splits each range into the refused and the taken.
    const std::optional<std::int32_t> leastMoney = LowestTaken(state.money, [&](std::int32_t held) {
        // Holding the most diamonds possible leaves the decision to the money, and a refusal for
        // diamonds still counts as money taken.
        return Move(changes, held, int32Max).first != Outcome::RefusedForMoney;
    });
    if (!leastMoney) {
        charged.refusedForMoney = true;
        return charged;
    }
    // Take money of 100 to 500 and a price of 300 that a holder of exactly 300 can pay: the least
    // is 300, the readers below it are refused, and the others go on with 0 to 200.
    charged.refusedForMoney = *leastMoney > state.money.low;
    const AmountRange moneyAfter{Move(changes, *leastMoney, int32Max).second.money,
                                 Move(changes, state.money.high, int32Max).second.money};
    if (charging == ReachableStates::Charging::MoneyOnly) {
        charged.moved = {moneyAfter, Shifted(state.diamonds, diamonds)};
        return charged;
    }
    const std::optional<std::int32_t> leastDiamonds = LowestTaken(state.diamonds, [&](std::int32_t held) {
        // The highest money is already known to be enough, so only the diamonds can refuse here.
        return Move(changes, state.money.high, held).first == Outcome::Moved;
    });
    // Both results can be set at once, when the range has readers on each side of the price. If
    // nobody can pay, `moved` stays empty.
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

bool PlayStep::CannotPay(std::size_t passage, const PlayState& state) {
    // The lowest amounts stand for the worst-off reader: whatever refuses anyone in the ranges
    // refuses this one.
    const std::int32_t money = state.money.low;
    const std::int32_t diamonds = state.diamonds.low;
    bool stuck = false;
    ForEachResolution(passage, state, [&](const Resolution& shown) {
        // ForEachResolution cannot be stopped early, so the remaining visits return at once after
        // the first stuck one.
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
            // One way of resolving the target that lets the reader in is enough to count as a way
            // out.
            ForEachResolution(target, state, [&](const Resolution& entered) {
                const auto [outcome, after] = Move(entered.changes, money, diamonds);
                // Money paid before a refusal for diamonds changes what the reader can do next.
                wayOut = wayOut || outcome == Outcome::Moved ||
                         (outcome == Outcome::RefusedForDiamonds && after.money > money);
            });
        }
        // A passage with no choices, or only with choices the story lacks, is not stuck, since
        // nothing there refuses the reader.
        stuck = refusable && !wayOut;
    });
    return stuck;
}

}  // namespace Game::detail
