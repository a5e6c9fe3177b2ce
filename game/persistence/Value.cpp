/*
 * Tries the kinds that have a text form one after another; whatever is left gives an empty string.
 */
#include "game/persistence/Value.h"

namespace Game {

std::string TextOf(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        // Capitalised, so a comparison with "true" does not match.
        return *flag ? "True" : "False";
    }
    return {};
}

}  // namespace Game
