#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/Value.h"

namespace Game {

// The saved key that holds the picture of the character the player chose, and the picture that stands in
// for it while none has been chosen (character selection off, or not reached yet).
inline constexpr std::string_view chosenCharacterKey = "you";
inline constexpr std::string_view defaultProtagonistPicture = "protagonist";

// A passage's "background" or "character" may name a saved key instead of a picture: then the text saved
// there, of whatever kind, is the picture key. One level deep, so a saved value that names another saved
// key is not followed. The chosen character's key with no choice in it gives the default protagonist.
// nullopt when `key` is empty or, the chosen character's key aside, `savedData` holds nothing under it.
std::optional<std::string> SavedPictureKey(std::string_view key, const ValueMap& savedData);

}  // namespace Game
