#pragma once

#include "game/choices/ISetLink.h"

namespace Game {

class NewMainViewController;

// What the views get from the story instead of reaching the controller: each hook holds a handle to the
// controller and does nothing once it is gone.
class StoryHooks {
public:
    // Hands the wired mediator its calls into the story, and the stage whether the story is on "Start".
    static void Wire(NewMainViewController& controller);
    // A taken choice moves the story to its passage.
    static ISetLink::Take Take(NewMainViewController& controller);
};

}  // namespace Game
