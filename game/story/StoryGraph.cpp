/*
 * Flattens the story document into a vector of passages and a vector of choices that refer to each
 * other by index. The constructor first stores and names the passages, then walks them again to
 * collect their links, since a link may lead to a passage that comes later in the document.
 */
#include "game/story/StoryGraph.h"

#include "game/story/PassageResolver.h"
#include "game/story/PassageRoles.h"

namespace Game {

StoryGraph::StoryGraph(const ParsedStory& story) {
    passages_.reserve(story.levels.Size());
    for (const auto& [name, node] : story.levels) {
        // The size before the push is the index that this passage gets.
        byName_.emplace(name, passages_.size());
        const ResolvedPassage plain = PassageResolver::Plain(node);
        passages_.push_back({.name = name,
                             .node = node,
                             .money = plain.changes[PlayerValues::IndexOf(&PlayerValues::money)],
                             .diamonds = plain.changes[PlayerValues::IndexOf(&PlayerValues::diamonds)],
                             .ending = IsEndingPassage(name),
                             .choices = {}});
    }
    for (std::size_t from = 0; from < passages_.size(); ++from) {
        // The reference stays valid because passages_ no longer grows here; only choices_ does.
        Passage& passage = passages_[from];
        auto add = [&](Engine::JsonValue holder, std::optional<BlockPlace> block) {
            for (Engine::JsonValue link : holder["links"].GetElements()) {
                const std::string_view target = link["link"].GetString();
                passage.choices.push_back(choices_.size());
                choices_.push_back({.from = from,
                                    .to = Find(target),
                                    .label = link["name"].GetString(),
                                    .target = target,
                                    .block = block});
            }
        };
        add(passage.node, std::nullopt);
        // The choice list consults neither array without "if".
        if (passage.node["if"].IsMissing()) {
            continue;
        }
        // Positions count within each array, so two "if" blocks and one "else" block give If 0, If
        // 1 and Else 0.
        for (auto [kind, key] : {std::pair{BlockKind::If, "if"}, std::pair{BlockKind::Else, "else"}}) {
            std::size_t index = 0;
            for (Engine::JsonValue block : passage.node[key].GetElements()) {
                add(block, BlockPlace{kind, index++});
            }
        }
    }
}

// A caller has to compare the result with noPassage before using it as an index.
std::size_t StoryGraph::Find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? noPassage : found->second;
}

}  // namespace Game
