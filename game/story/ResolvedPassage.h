#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/json/JsonValue.h"
#include "game/choices/PassageChoices.h"
#include "game/persistence/Value.h"
#include "game/story/PlayerValues.h"

namespace Game {

// One passage resolved against the saved values: what the screen shows and what entering it changes. The
// texts are read from `values`, where entering the passage saves them, so each is held once.
struct ResolvedPassage {
    // A whole-number passage key whose text is not a whole number.
    struct NotWholeNumber {
        std::string key;
        std::string text;
    };

    // The passage node in the story document, which outlives every resolution; missing before the first one.
    Engine::JsonValue node;
    // The values for the placeholders "{0}", "{1}", ... of the text.
    std::vector<std::string> placeholders;
    // The whole-number changes by row of PlayerValues::table; a value that is not a whole number counts 0
    // there and is named in `notWholeNumber`, so that a move refuses it.
    PlayerValues::Changes changes;
    std::optional<NotWholeNumber> notWholeNumber;
    // Resolved when the passage is shown on a choice list, against the values that entering it has saved.
    PassageChoices choices;
    // Every entry but the choice and block sub-trees, as text, in the passage's key order with the keys that
    // blocks add after them: what entering the passage writes to the store.
    ValueMap values;

    const Value* Find(std::string_view key) const { return values.Find(key); }
    // The text under `key`; nullopt when the passage has none.
    std::optional<std::string_view> TextAt(std::string_view key) const {
        const Value* value = values.Find(key);
        const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
        return text != nullptr ? std::optional<std::string_view>(*text) : std::nullopt;
    }

    std::string_view Name() const { return TextAt("name").value_or(""); }
    // The passage text with its placeholders as written.
    std::string_view Text() const { return TextAt("text").value_or(""); }
    std::optional<std::string_view> SpeakingCharacter() const { return TextAt("speaking_character"); }
    // The picture keys as the passage names them, before the saved-value indirection.
    std::optional<std::string_view> Character() const { return TextAt("character"); }
    std::optional<std::string_view> Background() const { return TextAt("background"); }
    // "left" or "right": the side the character enters from; anything else brings no character on stage.
    std::string_view Type() const { return TextAt("type").value_or(""); }
    std::optional<std::string_view> Animation() const { return TextAt("animation"); }
};

}  // namespace Game
