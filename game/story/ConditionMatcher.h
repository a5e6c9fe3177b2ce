#pragma once

#include <cstddef>
#include <string_view>

#include "engine/json/JsonValue.h"
#include "game/persistence/Value.h"

namespace Game {

// Matches the conditional blocks of one passage's "if" array against the saved values, in array order.
// A block applies when the number of matching key-value pairs in its "conditions" equals the number of
// condition objects there; a block without conditions always applies. Blocks form runs: a run begins
// where a condition object's first key differs from the one before it, and "applied" tells whether a block
// has applied since the last run began, which is when the passage's "else" blocks stay out.
class ConditionMatcher {
public:
    enum class Comparison {
        // The stored value's text against the text form of the condition's value: the number 5 matches a
        // stored integer 5 and a stored text "5".
        TextForm,
        // Only a condition written as a JSON string can match, against the stored value's text.
        StringsOnly,
    };

    // `savedData` must outlive the matcher, and so must the document of the blocks it is given.
    explicit ConditionMatcher(const ValueMap& savedData, Comparison comparison = Comparison::TextForm)
        : savedData_(savedData), comparison_(comparison) {}

    // Matches the next block of the array; an applying block sets the applied flag.
    bool Applies(Engine::JsonValue block);
    bool Applied() const { return applied_; }

private:
    bool Matches(std::string_view key, Engine::JsonValue expected) const;

    const ValueMap& savedData_;
    Comparison comparison_;
    std::string_view runKey_;  // the first key of the last condition object; a key of the story document
    bool applied_ = false;
};

}  // namespace Game
