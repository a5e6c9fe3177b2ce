/*
 * Collects texts under consecutive numbers, using the count gathered so far as the next key to
 * look up.
 */
#include "game/story/PlaceholderValues.h"

namespace Game {

std::vector<std::string> PlaceholderValues(const ValueMap& level) {
    std::vector<std::string> values;
    for (const Value* value = level.Find("0"); value != nullptr;
         value = level.Find(std::to_string(values.size()))) {
        values.push_back(TextOf(*value));
    }
    return values;
}

}  // namespace Game
