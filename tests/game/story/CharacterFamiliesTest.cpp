/*
 * Checks, pair by pair, when two character names count as one family, so that going from one to
 * the other is a change of mood.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "game/story/CharacterFamilies.h"

namespace {

TEST(CharacterFamiliesTest, AChangeWithinAFamilyIsAChangeOfMood) {
    struct Case {
        std::string_view from, to;
        bool same;
    };
    // The lower-case "ann" does not match "Ann_happy", and "stranger" does not match even itself.
    const Case cases[] = {
        {"kaily", "kaily_happy", true},
        {"kaily_sad", "kaily_drama", true},
        {"Ann", "Ann_worried", true},
        {"ann", "Ann_happy", false},
        {"catherine", "catherine_happy", true},
        {"William_worried", "William", true},
        {"kaily", "Ann", false},
        {"kaily", "stranger", false},
        {"stranger", "stranger", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::CharacterFamilies::Same(c.from, c.to), c.same) << c.from << " -> " << c.to;
    }
}

}  // namespace
