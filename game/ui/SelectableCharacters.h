#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Picture.h"

namespace Game {

// The pictures a player may choose as their character, by the name the saved value "you" holds.
using SelectableCharacters = std::map<std::string, std::shared_ptr<const Engine::Picture>, std::less<>>;

}  // namespace Game
