#pragma once

#include "engine/json/JsonValue.h"
#include "game/choices/CellPrice.h"
#include "game/persistence/Value.h"
#include "game/story/PlayerValues.h"

namespace Game {

// What a move to a passage would charge and whether the player can pay for it now, worked out by the same
// resolution and the same rule of charging as the move itself, but without making the move: nothing is
// logged, saved, counted or reported, and `values` stay as they are.
class MovePreview {
public:
    // The price of entering `target`, resolved against `savedData`, for a player holding `values`. A payment
    // is no price; a passage with a value that is not a whole number is refused by the move itself, with an
    // error, so it shows no refusal here.
    static CellPrice Price(Engine::JsonValue target, const ValueMap& savedData, const PlayerValues& values);
};

}  // namespace Game
