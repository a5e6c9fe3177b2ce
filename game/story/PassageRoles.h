#pragma once

#include <string_view>

namespace Game {

// The passage where play begins and where a restart returns.
inline constexpr std::string_view startPassage = "Start";

// Entering one of these completes the game.
inline bool IsEndingPassage(std::string_view name) {
    return name == "end" || name == "Rozidava_end";
}

}  // namespace Game
