/*
 * Replaces the contents of the static saved-data store and fills it up to a fixed size for the
 * benchmarks. The loader passed in supplies only the start data; every write after that goes
 * through static calls, so whatever the store held before is lost. The values depend only on the
 * start data and a loop counter, so repeated fills give the same store.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/persistence/SaveLoader.h"

namespace Bench {

// A saved-data store grown by a long play-through: the start data, the statistics, the last passage's own
// keys, and then the flags, names, counters and switches that passages leave, until there are 10,000 keys.
inline void FillStore(const Game::SaveLoader& loader) {
    using Game::SaveLoader;
    *SaveLoader::GetFromSavedData() = loader.GetStartData();
    // This must follow the assignment above, which would otherwise wipe the key.
    SaveLoader::AddToSavedData("text",
                               std::string("Она посмотрела на экран и улыбнулась: подписчиков стало больше, "
                                           "а значит, завтрашний стрим можно начинать пораньше. "
                                           "<b>Что ответить?</b>"));
    for (const char* key : {"timers_seen", "levels_completed", "chapter_completed", "ads_seen",
                            "rewarded_seen", "not_enough_money", "not_enough_diamonds"}) {
        SaveLoader::AddToSavedData(key, std::int32_t{17});
    }
    SaveLoader::AddToSavedData("character_choice", true);
    // The bound is the store's size, not i, so the start data and the fixed keys count towards the
    // 10,000, and a key that already existed would only cost one more pass.
    for (int i = 0; SaveLoader::GetFromSavedData()->Size() < 10'000; ++i) {
        // The pair i / 40 and i % 40 is different for each i, so generated keys never overwrite
        // one another: i = 47 gives "_ch1_7" and, through case 7, "count_ch1_7".
        const std::string suffix = "_ch" + std::to_string(i / 40) + "_" + std::to_string(i % 40);
        switch (i % 10) {
            case 0:
                SaveLoader::AddToSavedData("met" + suffix, std::string("yes"));
                break;
            case 1:
                SaveLoader::AddToSavedData("place" + suffix, std::string("coffee_shop_night"));
                break;
            case 2:
                SaveLoader::AddToSavedData("next" + suffix, "Chapter_" + std::to_string(i / 40) + "_Scene_4");
                break;
            case 3:
                SaveLoader::AddToSavedData("outfit" + suffix, std::string("evening_dress_red"));
                break;
            case 4:
                SaveLoader::AddToSavedData("speaker" + suffix, std::string("Алиса"));
                break;
            case 5:
                SaveLoader::AddToSavedData("choice" + suffix, std::to_string(i % 3));
                break;
            case 6:
                // Early scores are negative: i = 6 gives -4778, i = 136 gives 32.
                SaveLoader::AddToSavedData("score" + suffix, std::int32_t{i * 37 - 5000});
                break;
            case 7:
                SaveLoader::AddToSavedData("count" + suffix, std::int32_t{i % 5});
                break;
            case 8:
                SaveLoader::AddToSavedData("money" + suffix, std::int32_t{i * 1000});
                break;
            default:
                // Only i ending in 9 gets here, so the flag alternates: true for 9, false for 19.
                SaveLoader::AddToSavedData("seen" + suffix, i % 20 == 9);
                break;
        }
    }
}

}  // namespace Bench
