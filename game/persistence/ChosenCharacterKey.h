#pragma once

#include <string_view>

namespace Game {

// The saved key that holds the picture of the character the player chose: written by the selection, read
// wherever a passage names it as a picture.
inline constexpr std::string_view chosenCharacterKey = "you";

}  // namespace Game
