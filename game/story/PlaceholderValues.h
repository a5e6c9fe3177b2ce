#pragma once

#include <string>
#include <vector>

#include "game/persistence/Value.h"

namespace Game {

// The values for the placeholders of a passage text: the texts under "0", "1", ... up to the first missing
// number; later numbers are not looked at.
std::vector<std::string> PlaceholderValues(const ValueMap& level);

}  // namespace Game
