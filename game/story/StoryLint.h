#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/json/JsonValue.h"
#include "game/persistence/Value.h"
#include "game/story/ParsedStory.h"

namespace Game {

// One fault of a story document, in the passage that has it.
struct StoryLintFinding {
    std::string passage;
    std::string message;

    bool operator==(const StoryLintFinding&) const = default;
};

// What a story is checked against besides itself.
struct StoryLintContext {
    // Whether the asset catalogue has a picture under the key.
    std::function<bool(std::string_view)> hasPicture;
    // The saved data of a new game: the first values that a picture key naming a saved key can yield.
    ValueMap startData;
    // The passages of the info document of the same version; null when there is none, and then info links
    // are not checked.
    const Engine::OrderedMap<Engine::JsonValue>* infoPassages = nullptr;
};

// Checks every passage, in document order: choices leading to passages the story lacks, info links to info
// passages the info document lacks, passages that cannot be reached from "Start", passages without choices
// that are not endings, picture keys without a picture, placeholders without a value or malformed, and
// whole-number keys that are not whole numbers. An empty result means the story is clean.
std::vector<StoryLintFinding> LintStory(const ParsedStory& story, const StoryLintContext& context);

}  // namespace Game
