#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/Value.h"

namespace Game {

// A passage's "background" or "character" may name a saved key instead of a picture: then the text saved
// there, of whatever kind, is the picture key. One level deep, so a saved value that names another saved
// key is not followed. nullopt when `key` is empty or `savedData` holds nothing under it.
std::optional<std::string> SavedPictureKey(std::string_view key, const ValueMap& savedData);

}  // namespace Game
