/*
 * Turns what ReachableStates finds over the paths from the start passage into lint findings. The
 * story is explored with moves free and again with them charged in full; comparing the two tells a
 * passage that no choices lead to from one that cannot be paid for. Passages are taken in graph
 * order, and how far each is reached decides which checks it gets, so the later ones see passages
 * that a paying reader can enter. The helpers work on the passage that the main loop has set and
 * add to one shared list of findings.
 */
#include "game/story/StoryProofs.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "game/story/PassageRoles.h"
#include "game/story/ReachableStates.h"

namespace Game {
namespace {

using Charging = ReachableStates::Charging;

// Gives names such as "if[0]" or "else[2]", counted from zero like the story's own arrays.
std::string BlockName(StoryGraph::BlockPlace block) {
    return fmt::format("{}[{}]", block.kind == BlockKind::If ? "if" : "else", block.index);
}

// Keys come once each, in the order first met: conditions on a and b, then on a again, give a, b.
// The result holds views, so it is good only while the text behind the keys lives.
std::vector<std::string_view> TestedKeys(Engine::JsonValue block) {
    std::vector<std::string_view> keys;
    for (Engine::JsonValue condition : block["conditions"].GetElements()) {
        for (auto [key, value] : condition.GetMembers()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                keys.push_back(key);
            }
        }
    }
    return keys;
}

std::string Quoted(const std::vector<std::string_view>& keys) {
    std::string text;
    for (std::string_view key : keys) {
        // The separator depends on whether anything is written yet; even an empty key leaves its
        // two quotes, so the next one still gets its comma.
        text += fmt::format("{}\"{}\"", text.empty() ? "" : ", ", key);
    }
    return text;
}

// Made for a single Run, which moves the findings out. It refers to the graph and the context
// without owning them, so both must outlive it.
class Prover {
public:
    Prover(const StoryGraph& graph, const StoryLintContext& context)
        : graph_(graph),
          context_(context),
          free_(graph, Options(Charging::None)),
          paid_(graph, Options(Charging::Full)),
          neverSet_(paid_.KeysNeverSet()) {}

    std::vector<StoryLintFinding> Run() {
        // Without a start passage there is no path to reason about, and each passage would be
        // reported as unreachable.
        if (graph_.Find(startPassage) == StoryGraph::noPassage) {
            return {};
        }
        for (std::size_t p = 0; p < graph_.Passages().size(); ++p) {
            passage_ = p;
            // Runs before the tests of reach, so blocks of unreachable passages are checked for
            // unset keys as well.
            CheckKeysNeverSet();
            // The tests go from the weakest demand to the strongest, and a passage gets the
            // findings of one branch: one that even free moves miss is reported for that alone,
            // not again for its blocks and choices.
            if (!free_.Reached(p)) {
                Report(fmt::format("cannot be reached from \"{}\"", startPassage));
            } else if (!paid_.Reached(p)) {
                CheckUnpaidEnding();
            } else {
                CheckBlocks();
                CheckChoices();
                CheckStuck();
            }
        }
        return std::move(findings_);
    }

private:
    // The runs start from the same data, money and diamonds and differ in charging alone, so a
    // difference in what they reach comes from the charges. Called while members are still being
    // initialised, it may read nothing but context_.
    ReachableStates::Options Options(Charging charging) const {
        return {.startData = context_.startData,
                .startMoney = context_.startMoney,
                .startDiamonds = PlayerValues::firstLaunchDiamonds,
                .charging = charging};
    }

    Engine::JsonValue Node() const { return graph_.Passages()[passage_].node; }

    void CheckKeysNeverSet() {
        if (Node()["if"].IsMissing()) {
            return;
        }
        std::size_t index = 0;
        for (Engine::JsonValue block : Node()["if"].GetElements()) {
            // A key that a block tests several times is reported once for it, but again for each
            // other block that tests it.
            for (std::string_view key : TestedKeys(block)) {
                if (std::find(neverSet_.begin(), neverSet_.end(), key) != neverSet_.end()) {
                    Report(fmt::format("{} tests \"{}\", which no passage sets",
                                       BlockName({BlockKind::If, index}), key));
                }
            }
            ++index;
        }
    }

    // The keys that the passage's blocks of "if" test.
    std::vector<std::string_view> IfKeys() const {
        // Merges the keys of the blocks without repeats, for the message on an "else" that an "if"
        // forestalls: blocks testing a, b and b, c give a, b, c.
        std::vector<std::string_view> keys;
        for (Engine::JsonValue block : Node()["if"].GetElements()) {
            for (std::string_view key : TestedKeys(block)) {
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                    keys.push_back(key);
                }
            }
        }
        return keys;
    }

    // Ranges and sets are joined over paths, so "no path" here is a proof; the keys that nothing sets are
    // reported on their own.
    void CheckBlocks() {
        // Can be false only for blocks of "else", since a passage with blocks of "if" has the
        // member.
        const bool consulted = !Node()["if"].IsMissing();
        for (auto [kind, name] : {std::pair{BlockKind::If, "if"}, std::pair{BlockKind::Else, "else"}}) {
            std::size_t index = 0;
            for (Engine::JsonValue block : Node()[name].GetElements()) {
                // The index moves on here, ahead of the continue below, so later blocks keep their
                // right numbers.
                const StoryGraph::BlockPlace place{kind, index++};
                if (!consulted) {
                    Report(fmt::format("{} is never consulted: the passage has no \"if\"", BlockName(place)));
                    continue;
                }
                const std::vector<std::string_view> keys = TestedKeys(block);
                // A block of "if" on a key that nothing sets already has its finding from
                // CheckKeysNeverSet, so this flag holds back a second one. Blocks of "else" are
                // reported regardless of it.
                const bool testsUnset = std::any_of(keys.begin(), keys.end(), [&](std::string_view key) {
                    return std::find(neverSet_.begin(), neverSet_.end(), key) != neverSet_.end();
                });
                // A block can take effect on entering the passage or on showing its choices; it
                // counts as never applied when both fail.
                if (!paid_.AppliedOnEntry(passage_, place) && !paid_.AppliedOnChoices(passage_, place)) {
                    if (kind == BlockKind::Else) {
                        Report(
                            fmt::format("{} never applies on any path from \"{}\": a block of \"if\" on {} "
                                        "always applies before it",
                                        BlockName(place), startPassage, Quoted(IfKeys())));
                    } else if (!testsUnset) {
                        Report(
                            fmt::format("{} never applies on any path from \"{}\": no path brings the values "
                                        "it tests of {}",
                                        BlockName(place), startPassage, Quoted(keys)));
                    }
                } else if (block["links"].Size() > 0 && !paid_.AppliedOnChoices(passage_, place)) {
                    // The block did apply on entry, or the branch above would have taken it, but
                    // not at the point where choices are shown, so its links go unseen.
                    Report(fmt::format("the choices of {} are never shown on any path from \"{}\"",
                                       BlockName(place), startPassage));
                }
            }
        }
    }

    // The ranges hold at least what any path holds, so a choice they cannot pay for no reader can.
    void CheckChoices() {
        for (const ReachableStates::ChoiceOutcome& choice : paid_.ChoiceOutcomes(passage_)) {
            // Skips a choice that some path takes, and one that was not taken for a reason other
            // than its price.
            if (choice.taken || !(choice.refusedForMoney || choice.refusedForDiamonds)) {
                continue;
            }
            const std::string what =
                fmt::format("the choice \"{}\" to \"{}\" can never be paid for", choice.label, choice.target);
            // Money is tested first, so a choice refused for both is reported for its money alone.
            // With a least cost of 500 and a range ending at 300, the message names 500 and 300.
            if (choice.refusedForMoney) {
                Report(fmt::format("{}: it costs {} money, and a reader holds at most {} here", what,
                                   choice.leastMoneyCost, paid_.Money(passage_).high));
            } else {
                Report(
                    fmt::format("{}: it costs {} diamonds, and a reader who never buys holds at most {} here",
                                what, choice.leastDiamondsCost, paid_.Diamonds(passage_).high));
            }
        }
    }

    // Found by playing, so the reader it describes exists; a softlock that the bounded search misses goes
    // unreported.
    void CheckStuck() {
        if (const auto stuck = paid_.FindStuck(passage_)) {
            Report(
                fmt::format("every choice can be refused: a reader may arrive with {} money and {} diamonds, "
                            "and can pay for none of them",
                            stuck->money, stuck->diamonds));
        }
    }

    // Reached when every move is taken, but not when moves are charged.
    void CheckUnpaidEnding() {
        // Only endings are reported here; other passages that charges put out of reach pass
        // without a finding.
        if (!graph_.Passages()[passage_].ending) {
            return;
        }
        // Built for the first ending that needs it and then reused, so a story without such
        // endings is spared a third exploration.
        if (!moneyOnly_) {
            moneyOnly_.emplace(graph_, Options(Charging::MoneyOnly));
        }
        // If the ending is reached once diamonds cost nothing, diamonds are what bars it.
        // Otherwise money alone is enough to bar it, and the message names neither.
        Report(moneyOnly_->Reached(passage_)
                   ? std::string("needs more diamonds than a reader who never buys can hold")
                   : fmt::format("cannot be reached from \"{}\" by a reader who pays for every choice",
                                 startPassage));
    }

    void Report(std::string message) {
        // The name is copied into the finding, which can therefore outlive the graph.
        findings_.push_back({std::string(graph_.Passages()[passage_].name), std::move(message)});
    }

    // Members are initialised in the order declared here, whatever the constructor lists: context_
    // must precede the explorations, whose options read it, and paid_ must precede neverSet_,
    // which is asked of it.
    const StoryGraph& graph_;
    const StoryLintContext& context_;
    ReachableStates free_;
    ReachableStates paid_;
    std::optional<ReachableStates> moneyOnly_;
    std::vector<std::string_view> neverSet_;
    // Set by Run before each round of checks; Node, Report and the checks read it instead of
    // taking a parameter.
    std::size_t passage_ = 0;
    std::vector<StoryLintFinding> findings_;
};

}  // namespace

std::vector<StoryLintFinding> ProveStory(const StoryGraph& graph, const StoryLintContext& context) {
    return Prover(graph, context).Run();
}

}  // namespace Game
