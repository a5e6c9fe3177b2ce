#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonValue.h"
#include "game/choices/PassageChoices.h"
#include "game/persistence/Value.h"
#include "game/story/PlayerValues.h"

namespace Game {

// A whole-number passage key whose text is not a whole number.
struct NotWholeNumber {
    std::string key;
    std::string text;
};

// One passage resolved against the saved values: what the screen shows and what entering it changes.
struct ResolvedPassage {
    // The passage node in the story document, which outlives every resolution; missing before the first one.
    Engine::JsonValue node;
    std::string name;
    // The passage text with its placeholders as written, and the values for "{0}", "{1}", ...
    std::string text;
    std::vector<std::string> placeholders;
    std::optional<std::string> speakingCharacter;
    // The picture keys as the passage names them, before the saved-value indirection.
    std::optional<std::string> character;
    std::optional<std::string> background;
    std::string type;
    std::optional<std::string> animation;
    // The whole-number changes by row of PlayerValues::table; a value that is not a whole number counts 0
    // there and is named in `notWholeNumber`, so that a move refuses it.
    PlayerValues::Changes changes;
    std::optional<NotWholeNumber> notWholeNumber;
    // Resolved when the passage is shown, against the values that entering it has saved.
    PassageChoices choices;
    // Every entry but the choice and block sub-trees, as text, in the passage's key order with the keys that
    // blocks add after them: what entering the passage writes to the store.
    ValueMap values;

    const Value* Find(std::string_view key) const { return values.Find(key); }
};

}  // namespace Game
