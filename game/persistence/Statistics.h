#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Game {

// The play counters kept in the saved-data store and reported to analytics. They only grow; not even a
// restart of the story resets them.
class Statistics {
public:
    Statistics();

    std::int32_t timers_seen = 0;
    std::int32_t levels_completed = 0;
    std::int32_t chapter_completed = 0;
    std::int32_t ads_seen = 0;
    std::int32_t rewarded_seen = 0;
    std::int32_t not_enough_money = 0;
    std::int32_t not_enough_diamonds = 0;
    bool character_choice = false;
    // The saved-data keys of the seven counters, in the order of the fields above.
    std::array<std::string, 7> keys;

    // Writes the eight values to the saved-data store (memory only).
    void Save() const;
    // Reads them back; a missing key or one of another kind reads as 0 or false.
    void Load();

private:
    std::array<std::int32_t*, 7> Counters();
    std::array<const std::int32_t*, 7> Counters() const;
};

}  // namespace Game
