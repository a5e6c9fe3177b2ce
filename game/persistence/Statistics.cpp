/*
 * Copies the play counters between this object's fields and the saved-data store. The seven
 * integers go through a loop that pairs `keys` with the pointers from Counters by index; the one
 * boolean is handled on its own.
 */
#include "game/persistence/Statistics.h"

#include "game/persistence/SaveLoader.h"

namespace Game {

Statistics::Statistics()
    : keys{"timers_seen",   "levels_completed", "chapter_completed",  "ads_seen",
           "rewarded_seen", "not_enough_money", "not_enough_diamonds"} {}

// The order must match `keys`: index 3, for example, pairs "ads_seen" with its field. The const
// overload below must keep the same order.
std::array<std::int32_t*, 7> Statistics::Counters() {
    return {&timers_seen, &levels_completed, &chapter_completed, &ads_seen, &rewarded_seen, &not_enough_money,
            &not_enough_diamonds};
}

std::array<const std::int32_t*, 7> Statistics::Counters() const {
    return {&timers_seen, &levels_completed, &chapter_completed, &ads_seen, &rewarded_seen, &not_enough_money,
            &not_enough_diamonds};
}

void Statistics::Save() const {
    auto counters = Counters();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SaveLoader::AddToSavedData(keys[i], Value(*counters[i]));
    }
    SaveLoader::AddToSavedData("character_choice", Value(character_choice));
}

void Statistics::Load() {
    auto counters = Counters();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Overwrites the field even when the key is missing, so counts not yet passed to Save are
        // lost.
        SaveLoader::TryGetFromSavedData(keys[i], *counters[i]);
    }
    SaveLoader::TryGetFromSavedData("character_choice", character_choice);
}

}  // namespace Game
