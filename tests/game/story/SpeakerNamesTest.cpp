/*
 * Looks up speaker keys in a table of cases: a key has to match whole and in the same case, and a
 * miss, the empty key included, gives "...".
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "game/story/SpeakerNames.h"

namespace {

TEST(SpeakerNamesTest, AKeyMatchesExactlyOrShowsTheUnknownSpeaker) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"lawyer_medium", "Lawyer"},
        {"lawyer", "..."},
        {"alex", "Alex Vanguard"},
        {"Alex", "..."},
        {"you", "You"},
        {"stylist", "Kylie"},
        {"", "..."},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(Game::SpeakerNames::NameOf(key), name) << key;
    }
}

}  // namespace
