#pragma once

#include "engine/sequence/Task.h"

namespace Game {

class NewMainViewController;

// The staged sequences that bring the controller's `level` on screen. Both run on the controller, which
// outlives them (a sequence stops when its object is destroyed).
class PassageTransition {
public:
    // Entering the passage: counts the scene, plays its animation, reports an ending, saves, changes the
    // background and the characters, shows the text, the speaker, the choices and the score values, fits the
    // panels, brings the character on stage, does the chapter and review accounting, and saves again.
    static Engine::Task<> Enter(NewMainViewController& controller);
    // Showing the saved passage again at a start of play: no charge, no score values, no animation, no save,
    // no scene counted.
    static Engine::Task<> Resume(NewMainViewController& controller);

private:
    static void ChapterAndReview(NewMainViewController& controller);
};

}  // namespace Game
