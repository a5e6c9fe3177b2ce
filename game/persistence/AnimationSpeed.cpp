/*
 * Keeps the chosen speed as a percentage in the session's saved-data store, and matches what it
 * reads there against the offered options.
 */
#include "game/persistence/AnimationSpeed.h"

#include <algorithm>
#include <cassert>

#include "game/persistence/SaveLoader.h"

namespace Game {
namespace {

bool Offered(std::int32_t percent) {
    return std::any_of(AnimationSpeed::options.begin(), AnimationSpeed::options.end(),
                       [percent](const AnimationSpeed::Option& option) { return option.percent == percent; });
}

}  // namespace

std::int32_t AnimationSpeed::Chosen() {
    std::int32_t percent = 0;
    // The result needs no check: on a missing key or another kind `percent` becomes 0, which is
    // not offered, so 100 is returned.
    SaveLoader::TryGetFromSavedData(storeKey, percent);
    return Offered(percent) ? percent : options.front().percent;
}

void AnimationSpeed::Choose(std::int32_t percent) {
    assert(Offered(percent) && "the menu offers only its options");
    SaveLoader::AddToSavedData(storeKey, Value(percent));
}

}  // namespace Game
