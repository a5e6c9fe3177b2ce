#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/StringHash.h"
#include "engine/json/JsonValue.h"
#include "game/story/BlockKeys.h"
#include "game/story/ParsedStory.h"

namespace Game {

// The passages of a story and every choice the choice list can show on each, whatever the saved values:
// a passage's own links, and, when it has an "if" array, the links of each of its blocks. The texts are
// views into the story, which must outlive the graph.
class StoryGraph {
public:
    static constexpr std::size_t noPassage = static_cast<std::size_t>(-1);

    // A block of a passage's "if" or "else" array, by its position there.
    struct BlockPlace {
        BlockKind kind;
        std::size_t index;
    };
    struct Choice {
        std::size_t from;
        std::size_t to;  // noPassage when the story lacks the target
        std::string_view label;
        std::string_view target;
        std::optional<BlockPlace> block;  // none for the passage's own links
    };
    struct Passage {
        std::string_view name;
        Engine::JsonValue node;
        // What entering the passage charges or pays as written, before its blocks apply.
        std::optional<std::int32_t> money;
        std::optional<std::int32_t> diamonds;
        bool ending = false;
        std::vector<std::size_t> choices;  // indices into Choices(), in the order of the choice list
    };

    explicit StoryGraph(const ParsedStory& story);

    const std::vector<Passage>& Passages() const { return passages_; }
    const std::vector<Choice>& Choices() const { return choices_; }
    std::size_t Find(std::string_view name) const;

private:
    std::vector<Passage> passages_;
    std::vector<Choice> choices_;
    std::unordered_map<std::string_view, std::size_t, Engine::StringHash, std::equal_to<>> byName_;
};

}  // namespace Game
