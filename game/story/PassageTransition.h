#pragma once

#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/Task.h"

namespace Game {

class NewMainViewController;

// The staged sequences that bring the controller's `level` on screen. Both run on the controller, which
// outlives them (a sequence stops when its object is destroyed).
class PassageTransition {
public:
    // A tap while a passage comes in runs the rest of its transition this many times as fast.
    static constexpr double hurryFactor = 4;

    // Starts `steps` (Enter or Resume) on the controller, at the animation speed the player chose.
    static Engine::SequenceHandle Start(NewMainViewController& controller, Engine::Task<> steps);
    // Runs the rest of a running transition `hurryFactor` times as fast as the chosen speed; it moves and
    // charges nothing, and a second tap hurries it no further.
    static void Hurry(Engine::SequenceHandle& transition);
    // Entering the passage: counts the scene, plays its animation, reports an ending, saves, changes the
    // background and the characters, shows the text, the speaker, the choices and the score values, fits the
    // panels, brings the character on stage, does the chapter and review accounting, and saves again.
    static Engine::Task<> Enter(NewMainViewController& controller);
    // Showing the saved passage again at a start of play: no charge, no score values, no animation, no save,
    // no scene counted.
    static Engine::Task<> Resume(NewMainViewController& controller);
};

}  // namespace Game
