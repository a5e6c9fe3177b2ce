#pragma once

#include <cstdint>

#include "game/story/PlayerValues.h"

namespace Game {

class Mediator;

// Shows the player's values on the heads-up display, each as its row of PlayerValues::table says.
class HudFeed {
public:
    static void Show(Mediator& mediator, const PlayerValues::Row& row, std::int32_t value);
};

}  // namespace Game
