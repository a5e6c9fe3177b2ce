/*
 * Looks picture keys up among saved values: an ordinary key gives its saved text or no result at
 * all, while "you" falls back to "protagonist" when its value is missing or empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/story/PictureKey.h"

namespace {

using Game::Value;

TEST(PictureKeyTest, ASavedKeyGivesItsTextAndTheChosenCharacterFallsBackToTheProtagonist) {
    Game::ValueMap saved;
    saved.Set("clothes", Value(std::string("default")));
    saved.Set("stars", Value(std::int32_t{3}));
    saved.Set("outfit", Value(std::string()));
    struct Case {
        std::string_view key;
        std::optional<Value> you;  // what "you" holds, if anything
        std::optional<std::string> picture;
    };
    const Case cases[] = {
        {"clothes", std::nullopt, "default"},
        {"stars", std::nullopt, "3"},
        {"outfit", std::nullopt, ""},  // an empty saved text shows no picture
        {"kaily", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"you", Value(std::string("1_female_scarf")), "1_female_scarf"},
        {"you", Value(std::string()), "protagonist"},
        {"you", std::nullopt, "protagonist"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy, so a "you" set for one row cannot carry over to the
        // last one, which needs it to be absent.
        Game::ValueMap store = saved;
        if (c.you) {
            store.Set("you", Value(*c.you));
        }
        EXPECT_EQ(Game::SavedPictureKey(c.key, store), c.picture) << c.key;
    }
}

}  // namespace
