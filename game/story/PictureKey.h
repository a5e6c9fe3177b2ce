#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/ChosenCharacterKey.h"
#include "game/persistence/Value.h"

namespace Game {

// The picture that stands in for the chosen character while none has been chosen (character selection off,
// or not reached yet).
inline constexpr std::string_view defaultProtagonistPicture = "protagonist";

// A passage's "background" or "character" may name a saved key instead of a picture: then the text saved
// there, of whatever kind, is the picture key. One level deep, so a saved value that names another saved
// key is not followed. The chosen character's key with no choice in it gives the default protagonist.
// nullopt when `key` is empty or, the chosen character's key aside, `savedData` holds nothing under it.
std::optional<std::string> SavedPictureKey(std::string_view key, const ValueMap& savedData);

}  // namespace Game
