#pragma once

#include <string>

#include "game/choices/CellPrice.h"
#include "game/choices/ISetLink.h"

namespace Game {

class NewMainViewController;

// What the views get from the story instead of reaching the controller: each hook holds a handle to the
// controller and does nothing once it is gone.
class StoryHooks {
public:
    // Hands the wired mediator its calls into the story, the stage whether the story is on "Start", and the
    // choice lists what their choices would charge.
    static void Wire(NewMainViewController& controller);
    // What moving to `link` would charge the player now, worked out without moving.
    static CellPrice Price(const NewMainViewController& controller, const std::string& link);
    // A taken choice moves the story to its passage.
    static ISetLink::Take Take(NewMainViewController& controller);
};

}  // namespace Game
