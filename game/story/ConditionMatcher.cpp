#include "game/story/ConditionMatcher.h"

#include <string>
#include <variant>

namespace Game {

bool ConditionMatcher::Applies(Engine::JsonValue block) {
    std::size_t conditions = 0;
    std::size_t matches = 0;
    // Anything but an array reads as no conditions, as a missing member does.
    for (Engine::JsonValue condition : block["conditions"].GetElements()) {
        ++conditions;
        bool first = true;
        for (auto [key, expected] : condition.GetMembers()) {
            if (first && key != runKey_) {
                runKey_ = key;
                applied_ = false;
            }
            first = false;
            if (Matches(key, expected)) {
                ++matches;
            }
        }
    }
    if (matches != conditions) {
        return false;
    }
    applied_ = true;
    return true;
}

bool ConditionMatcher::Matches(std::string_view key, Engine::JsonValue expected) const {
    const Value* stored = savedData_.Find(key);
    if (stored == nullptr || std::holds_alternative<std::monostate>(*stored)) {
        return false;
    }
    if (comparison_ == Comparison::StringsOnly && !expected.IsString()) {
        return false;
    }
    // Stored text, the common case of every story, is compared where it is.
    if (const auto* text = std::get_if<std::string>(stored)) {
        return expected.HasTextForm(*text);
    }
    return expected.HasTextForm(TextOf(*stored));
}

}  // namespace Game
