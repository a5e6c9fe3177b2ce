/*
 * Checks a parsed story for mistakes that can be found without playing it and returns them as
 * findings by passage. Linter::Run first indexes the values that picture keys can take from the
 * saved data, then builds the StoryGraph and goes through its passages, checking block shapes,
 * links, pictures, placeholders, tag nesting and whole numbers. Last come the findings of
 * ProveStory over the same graph. They all pass through Report, which drops repeats and keeps the
 * order of discovery. The index must be complete before the first picture check, because a later
 * passage can write the value that an earlier one uses.
 */
#include "game/story/StoryLint.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/text/CompositeFormat.h"
#include "engine/text/RichText.h"
#include "game/story/BlockKeys.h"
#include "game/story/PassageRoles.h"
#include "game/story/PictureKey.h"
#include "game/story/PlaceholderValues.h"
#include "game/story/PlayerValues.h"
#include "game/story/StoryGraph.h"
#include "game/story/StoryProofs.h"
#include "game/story/WholeNumber.h"

namespace Game {
namespace {

// The passage itself or one of its blocks: a place where the keys that the checks read can stand.
struct Source {
    Engine::JsonValue node;
    std::optional<BlockKind> block;  // none for the passage itself
    std::size_t index = 0;           // the block's position in its array

    // Whether this key reaches the resolved passage, and so the saved data, when the source applies.
    bool Takes(std::string_view key) const {
        if (!block) {
            return key != "if" && key != "links" && key != "info_links";
        }
        // The rule for blocks is shared through ResolutionTakesKey, so the lint and the other
        // users of that rule agree on which keys count.
        return ResolutionTakesKey(*block, key);
    }
    // "if[1]" or "else[0]"; only for a block.
    std::string BlockName() const {
        return fmt::format("{}[{}]", *block == BlockKind::If ? "if" : "else", index);
    }
    // How a finding names `key` here: "\"money\"", or "\"money\" of if[1]".
    std::string Name(std::string_view key) const {
        return block ? fmt::format("\"{}\" of {}", key, BlockName()) : fmt::format("\"{}\"", key);
    }
};

// The passage comes first, then its "if" blocks, then its "else" blocks: two "if" blocks and one
// "else" block give four sources, namely the passage, if[0], if[1] and else[0].
std::vector<Source> SourcesOf(Engine::JsonValue passage) {
    std::vector<Source> sources{{.node = passage, .block = std::nullopt, .index = 0}};
    for (auto [kind, key] : {std::pair{BlockKind::If, "if"}, std::pair{BlockKind::Else, "else"}}) {
        std::size_t index = 0;
        for (Engine::JsonValue block : passage[key].GetElements()) {
            sources.push_back({.node = block, .block = kind, .index = index++});
        }
    }
    return sources;
}

class Linter {
public:
    Linter(const ParsedStory& story, const StoryLintContext& context) : story_(story), context_(context) {}

    // Runs once per Linter: the findings are moved out at the end, while the index and the set of
    // reported messages stay filled.
    std::vector<StoryLintFinding> Run() {
        // A missing start is only reported and the checks go on, so one run still shows the other
        // mistakes.
        if (!story_.levels.Contains(startPassage)) {
            Report(startPassage,
                   fmt::format("the story has no passage \"{}\", where play begins", startPassage));
        }
        IndexSavedValues();
        // The graph holds views into the story, which the caller keeps alive for the whole run.
        const StoryGraph graph(story_);
        for (const StoryGraph::Passage& passage : graph.Passages()) {
            // Has to be set before the checks below, since the one-argument Report files its
            // findings under it.
            passage_ = passage.name;
            // The graph lists the links of blocks too, so a passage whose only choices stand in an
            // "if" block is not reported here, even if that block may not apply in some play.
            if (passage.choices.empty() && !passage.ending) {
                Report("has no choices and is not an ending (\"end\" or \"Rozidava_end\")");
            }
            CheckBlocks(passage.node);
            const std::vector<Source> sources = SourcesOf(passage.node);
            // Worked out once per passage and shared by its sources, because a text in one block
            // may use a value that another block brings.
            const std::vector<std::string> values = PlaceholderValuesOf(sources);
            for (const Source& source : sources) {
                CheckSource(source, values);
            }
        }
        for (StoryLintFinding& finding : ProveStory(graph, context_)) {
            Report(finding.passage, std::move(finding.message));
        }
        return std::move(findings_);
    }

private:
    // Values that a passage or block can write to the saved data, for the picture-key indirection; the new
    // game's data first.
    struct SavedLayer {
        ValueMap values;
        std::string origin;  // where the values come from, for the findings
    };

    // Only keys that some "background" or "character" names are kept, and of each value only its first
    // writer: many passages write the same value, and checking it once is enough.
    void IndexSavedValues() {
        // The first walk gathers only the names to follow. With "background": "office_bg"
        // somewhere in the story, "office_bg" becomes a key whose writers the second walk looks
        // for.
        for (const auto& [name, passage] : story_.levels) {
            for (const Source& source : SourcesOf(passage)) {
                for (auto [key, value] : source.node.GetMembers()) {
                    if ((key == "background" || key == "character") && source.Takes(key)) {
                        savedValues_.try_emplace(value.TextForm());
                    }
                }
            }
        }
        // Goes in before the passages, so a value that a new game already holds is credited to the
        // new game and not to a passage that writes it again.
        AddLayer(context_.startData, "in a new game");
        for (const auto& [name, passage] : story_.levels) {
            for (const Source& source : SourcesOf(passage)) {
                ValueMap values;
                for (auto [key, value] : source.node.GetMembers()) {
                    if (source.Takes(key)) {
                        values.Set(key, Value(value.TextForm()));
                    }
                }
                // The leading space belongs to the block name, so that a passage's own values end
                // the phrase without a trailing blank.
                const std::string where = source.block ? " " + source.BlockName() : std::string();
                AddLayer(std::move(values), fmt::format("as set by the passage \"{}\"{}", name, where));
            }
        }
    }

    // Keeps the whole map if at least one of its entries is a new value of a followed key, and
    // drops it otherwise. If "office_bg" is followed and three passages set it to "office_day",
    // only the first of them becomes a layer; one that sets "office_night" adds a second.
    void AddLayer(ValueMap values, std::string origin) {
        bool kept = false;
        for (const auto& [key, value] : values) {
            auto saved = savedValues_.find(key);
            // The test for a followed key must come first, as `saved` can't be dereferenced
            // without it; insert then tells whether the value is new.
            if (saved != savedValues_.end() && saved->second.seen.insert(TextOf(value)).second) {
                // This is the index that the layer gets when it is pushed after the loop. Several
                // keys of one map can record the same index, and setting `kept` guarantees that
                // the push happens.
                saved->second.layers.push_back(layers_.size());
                kept = true;
            }
        }
        if (kept) {
            layers_.push_back({std::move(values), std::move(origin)});
        }
    }

    // A value counts as present when the passage or any of its blocks has it: which blocks apply together
    // depends on the play-through.
    static std::vector<std::string> PlaceholderValuesOf(const std::vector<Source>& sources) {
        ValueMap all;
        for (const Source& source : sources) {
            for (auto [key, value] : source.node.GetMembers()) {
                if (source.Takes(key)) {
                    all.TryAdd(key, Value(value.TextForm()));
                }
            }
        }
        return PlaceholderValues(all);
    }

    // Blocks that resolution passes over without a word, where the writer meant something else. An "else"
    // without "if" is the proofs' finding.
    void CheckBlocks(Engine::JsonValue passage) {
        for (std::string_view key : {"if", "else"}) {
            const Engine::JsonValue blocks = passage[key];
            // A missing array is normal and passes; only a value of another kind is reported.
            if (!blocks.IsMissing() && !blocks.IsArray()) {
                Report(fmt::format("\"{}\" is {}, not a list of blocks", key, blocks.CompactJson()));
            }
            std::size_t index = 0;
            for (Engine::JsonValue block : blocks.GetElements()) {
                // The position advances before the shape is tested, so a malformed block still
                // takes its number and the names match those from SourcesOf: after a bad if[1],
                // the next block is if[2].
                const std::string name = fmt::format("{}[{}]", key, index++);
                if (!block.IsObject()) {
                    Report(fmt::format("{} is {}, not a block", name, block.CompactJson()));
                    continue;
                }
                // Conditions are looked at only for "if" blocks.
                if (key == "else") {
                    continue;
                }
                const Engine::JsonValue conditions = block["conditions"];
                if (!conditions.IsArray()) {
                    Report(fmt::format("\"conditions\" of {} is {}, not a list, so the block always applies",
                                       name, conditions.IsMissing() ? "missing" : conditions.CompactJson()));
                }
                for (Engine::JsonValue condition : conditions.GetElements()) {
                    // An empty object is reported like a non-object, since it names no saved key
                    // to compare.
                    if (!condition.IsObject() || condition.Size() == 0) {
                        Report(fmt::format("a condition of {} is {}, not saved keys with their values", name,
                                           condition.CompactJson()));
                    }
                }
            }
        }
    }

    // Links are checked apart from the other keys, because "links" and "info_links" of a passage
    // don't pass Takes and the loop below would skip them.
    void CheckSource(const Source& source, const std::vector<std::string>& values) {
        CheckLinks(source);
        std::unordered_set<std::string_view> keys;
        for (auto [key, value] : source.node.GetMembers()) {
            // Only the repetition is reported here; the second entry still goes through the checks
            // below, so a fault in its value is found as well.
            if (!keys.insert(key).second) {
                Report(fmt::format("{} is written more than once in the same object", source.Name(key)));
            }
            if (!source.Takes(key)) {
                continue;
            }
            if (key == "background" || key == "character") {
                CheckPicture(source.Name(key), value.TextForm());
            } else if (key == "text") {
                // The formatted text is thrown away; formatting serves only to collect the errors,
                // such as a placeholder without a value.
                for (const std::string& error : Engine::FormatComposite(value.TextForm(), values).errors) {
                    Report(fmt::format("{}: {}", source.Name(key), error));
                }
                // A text nested exactly to the maximum passes; the finding starts one level
                // deeper.
                if (const std::size_t nesting = Engine::RichTextNesting(value.TextForm());
                    nesting > Engine::richTextMaximumNesting) {
                    Report(fmt::format("{} nests tags {} deep; beyond {} they are shown as text",
                                       source.Name(key), nesting, Engine::richTextMaximumNesting));
                }
            } else if (PlayerValues::IsWholeNumberKey(key) && !ParseWholeNumber(value.TextForm())) {
                Report(fmt::format("{} is {}, not a whole number", source.Name(key), value.CompactJson()));
            }
        }
    }

    // Tests only that the targets exist. Whether a reader can ever take the choice is not decided
    // here.
    void CheckLinks(const Source& source) {
        for (Engine::JsonValue link : source.node["links"].GetElements()) {
            const std::string_view target = link["link"].GetString();
            if (!story_.levels.Contains(target)) {
                Report(fmt::format(
                    "the choice \"{}\" in {} leads to \"{}\", which is not a passage of the story",
                    link["name"].GetString(), source.Name("links"), target));
            }
        }
        for (Engine::JsonValue infoLink : source.node["info_links"].GetElements()) {
            const std::string_view target = infoLink["info_link"].GetString();
            // Without an info document each info link gives a finding, so the links don't go
            // unchecked in silence.
            if (context_.infoPassages == nullptr) {
                Report(fmt::format("the info link \"{}\" in {} has no info document to preview from", target,
                                   source.Name("info_links")));
            } else if (!context_.infoPassages->Contains(target)) {
                Report(fmt::format("the info link \"{}\" in {} is not a passage of the info document", target,
                                   source.Name("info_links")));
            }
        }
    }

    // An empty key shows no picture and needs none.
    void CheckPicture(const std::string& name, const std::string& key) {
        if (key.empty()) {
            return;
        }
        // The index has an entry for each picture key that a source takes, so finding one proves
        // little. Only a recorded layer shows that the key is also written as a saved value;
        // without one it is looked up in the catalogue directly.
        auto saved = savedValues_.find(key);
        if (saved == savedValues_.end() || saved->second.layers.empty()) {
            if (!context_.hasPicture(key)) {
                Report(fmt::format("{} is \"{}\", which is not a picture of the catalogue", name, key));
            }
            return;
        }
        // Each distinct saved value is tried in turn. If "office_bg" can hold "office_day" and
        // "office_night" and only the first is a picture, there is one finding, which names the
        // origin of "office_night".
        for (std::size_t layer : saved->second.layers) {
            const std::optional<std::string> picture = SavedPictureKey(key, layers_[layer].values);
            // No result and an empty one are passed over, as an empty key is above.
            if (picture && !picture->empty() && !context_.hasPicture(*picture)) {
                Report(fmt::format(
                    "{} is \"{}\", a saved key; {} it holds \"{}\", which is not a picture of the "
                    "catalogue",
                    name, key, layers_[layer].origin, *picture));
            }
        }
    }

    void Report(std::string message) { Report(passage_, std::move(message)); }
    void Report(std::string_view passage, std::string message) {
        // The set takes copies, so the message can still be moved into the finding. The block is
        // part of a message's wording, so the same fault in if[0] and if[1] gives two findings.
        if (reported_.emplace(passage, message).second) {
            findings_.push_back({std::string(passage), std::move(message)});
        }
    }

    // Both references must outlive the Linter; LintStory ensures this by using it up within a
    // single expression.
    const ParsedStory& story_;
    const StoryLintContext& context_;
    // Grows only while the index is built; SavedKey refers to its entries by position, which stays
    // right when the vector reallocates.
    std::vector<SavedLayer> layers_;
    struct SavedKey {
        std::unordered_set<std::string> seen;  // the values written under the key so far
        std::vector<std::size_t> layers;       // the first layer of each of them
    };
    std::unordered_map<std::string, SavedKey, Engine::StringHash, std::equal_to<>> savedValues_;
    // A view into the story's own names, so it stays valid from one passage to the next without a
    // copy.
    std::string_view passage_;
    // A key written twice in one object with the same fault gives one finding.
    std::set<std::pair<std::string, std::string>> reported_;
    // Kept beside the set because the set sorts its entries, while the caller gets them in the
    // order they were found.
    std::vector<StoryLintFinding> findings_;
};

}  // namespace

std::vector<StoryLintFinding> LintStory(const ParsedStory& story, const StoryLintContext& context) {
    return Linter(story, context).Run();
}

}  // namespace Game
