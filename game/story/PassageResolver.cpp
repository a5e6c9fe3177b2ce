/*
 * Turns a passage's JSON node into text values, typed number changes and placeholder values, and
 * separately gathers its choices. Resolve and Plain both start with Entries and finish with Type;
 * Resolve merges the applying conditional blocks in between. Type has to come last because it
 * reads values that a block may have replaced. Choices reads the node directly, since Entries
 * leaves the link lists and the blocks out. No state is kept between calls.
 */
#include "game/story/PassageResolver.h"

#include <string>
#include <variant>

#include "game/story/ConditionalBlocks.h"
#include "game/story/PlaceholderValues.h"
#include "game/story/WholeNumber.h"

namespace Game {
namespace {

// With a passage text of "Hi", an else block's "Bye" gives "Hi", a line break and "Bye"; any other
// kind gives "HiBye". For other keys, the block applied last wins.
void ApplyBlock(ValueMap& values, Engine::JsonValue block, BlockKind kind) {
    for (auto [key, value] : block.GetMembers()) {
        if (!ResolutionTakesKey(kind, key)) {
            continue;
        }
        if (key == "text") {
            // Relies on Resolve having added "text" before the blocks run; without that entry
            // there would be nothing to dereference.
            std::string& text = std::get<std::string>(*values.Find("text"));
            if (kind == BlockKind::Else) {
                text.push_back('\n');
            }
            value.AppendTextForm(text);
        } else {
            values.Set(key, value.TextForm());
        }
    }
}

// Name and link are copied into strings, so the choices do not depend on the JSON document. New
// entries go after those already in the list.
void AppendLinks(Engine::JsonValue links, std::vector<Links>& choices) {
    for (Engine::JsonValue element : links.GetElements()) {
        choices.emplace_back(std::string(element["name"].GetString()),
                             std::string(element["link"].GetString()));
    }
}

void AppendInfoLinks(Engine::JsonValue infoLinks, std::vector<std::string>& result) {
    for (Engine::JsonValue element : infoLinks.GetElements()) {
        result.emplace_back(element["info_link"].GetString());
    }
}

}  // namespace

ResolvedPassage PassageResolver::Resolve(Engine::JsonValue passage, const ValueMap& savedData) {
    ResolvedPassage resolved = Entries(passage);
    // Leaves an existing text alone and adds an empty one otherwise, so ApplyBlock has something
    // to append to.
    resolved.values.TryAdd("text", std::string());
    ForEachApplyingBlock(
        passage, savedData, BlockRule::EveryApplying,
        [&](Engine::JsonValue block, BlockKind kind) { ApplyBlock(resolved.values, block, kind); });
    Type(resolved);
    return resolved;
}

ResolvedPassage PassageResolver::Plain(Engine::JsonValue passage) {
    ResolvedPassage resolved = Entries(passage);
    Type(resolved);
    return resolved;
}

PassageChoices PassageResolver::Choices(Engine::JsonValue passage, const ValueMap& savedData) {
    PassageChoices choices;
    AppendLinks(passage["links"], choices.links);
    ForEachApplyingBlock(
        passage, savedData, BlockRule::EveryApplying,
        [&](Engine::JsonValue block, BlockKind) { AppendLinks(block["links"], choices.links); });
    AppendInfoLinks(passage["info_links"], choices.infoLinks);
    // Info links follow a different block rule from the links above, which is why the blocks are
    // walked a second time.
    ForEachApplyingBlock(
        passage, savedData, BlockRule::FirstApplying,
        [&](Engine::JsonValue block, BlockKind) { AppendInfoLinks(block["info_links"], choices.infoLinks); });
    return choices;
}

ResolvedPassage PassageResolver::Entries(Engine::JsonValue passage) {
    ResolvedPassage resolved;
    resolved.node = passage;
    // Room for the default "text" and for a few keys that blocks add, so that resolution does not move the
    // entries.
    constexpr std::size_t keysBlocksAdd = 4;
    resolved.values.Reserve(passage.Size() + keysBlocksAdd);
    for (auto [key, value] : passage.GetMembers()) {
        // The choices and the blocks are read from the node itself.
        if (key != "if" && key != "info_links" && key != "links") {
            resolved.values.Set(key, value.TextForm());
        }
    }
    return resolved;
}

// `changes` shares its index with PlayerValues::table, so the two must keep the same order. Rows
// with an empty passage key are skipped.
void PassageResolver::Type(ResolvedPassage& resolved) {
    for (std::size_t i = 0; i < PlayerValues::table.size(); ++i) {
        const std::string_view key = PlayerValues::table[i].passageKey;
        const std::optional<std::string_view> text = key.empty() ? std::nullopt : resolved.TextAt(key);
        if (!text) {
            continue;
        }
        std::optional<std::int32_t> number = ParseWholeNumber(*text);
        // Text that is not a whole number, such as "ten", counts as 0 here, and the first such key
        // is noted below for the caller to act on.
        resolved.changes[i] = number.value_or(0);
        if (!number && !resolved.notWholeNumber) {
            // Key and text are copied because both are views.
            resolved.notWholeNumber = ResolvedPassage::NotWholeNumber{std::string(key), std::string(*text)};
        }
    }
    resolved.placeholders = PlaceholderValues(resolved.values);
}

}  // namespace Game
