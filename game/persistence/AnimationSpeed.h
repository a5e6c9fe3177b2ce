#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Game {

// How fast the passage transitions run, as the player picked it in the menu. It is kept in the saved-data
// store, so it is saved with the game; a store without it (a file from before the setting) or with a value
// the menu does not offer reads as the first option, the transitions' own timings.
class AnimationSpeed {
public:
    // Camel case like "LaunchFirstTime", so it cannot meet a passage's own lower-case keys.
    static constexpr std::string_view storeKey = "AnimationSpeed";

    struct Option {
        std::int32_t percent;  // what the store holds
        std::string_view caption;
    };
    static constexpr std::array<Option, 3> options{{{100, "1x"}, {150, "1.5x"}, {200, "2x"}}};

    // The chosen option's percentage.
    static std::int32_t Chosen();
    // `percent` must be one of the options'.
    static void Choose(std::int32_t percent);
    // The factor the transitions' timings are run at: 1, 1.5 or 2.
    static double Factor() { return Chosen() / 100.0; }
};

}  // namespace Game
