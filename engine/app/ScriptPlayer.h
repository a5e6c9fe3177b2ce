#pragma once

#include <optional>
#include <vector>

#include "engine/app/ScreenDriver.h"
#include "engine/app/ScriptedOptions.h"
#include "engine/app/SettleWatch.h"
#include "engine/base/Result.h"
#include "engine/base/Vector2.h"

namespace Engine {

class Runtime;

// Plays a list of taps one frame at a time, for a front end whose own loop runs the frames (the window):
// each tap waits until the screen has settled, as ScreenDriver's do, and is a press in one frame and its
// release in the next. Told after every frame, it says when the screen after the last tap has settled.
class ScriptPlayer {
public:
    ScriptPlayer(Runtime& runtime, std::vector<ScriptedOptions::Tap> taps, SettleOptions settle = {});

    // After each frame: false once the screen after the last tap has settled, or a tap's button is not on
    // the screen (Outcome says which).
    bool AfterFrame();
    // Fails when a tap's button was not on the screen, naming it and the buttons shown.
    const Result<void>& Outcome() const { return outcome_; }

private:
    Runtime& runtime_;
    std::vector<ScriptedOptions::Tap> taps_;
    SettleOptions settle_;
    ScreenDriver driver_;
    std::size_t next_ = 0;              // the tap to play once the screen settles
    std::optional<SettleWatch> watch_;  // none until the first frame, and while a tap is held
    std::optional<Vector2> pressed_;    // where the tap pressed, to be released after this frame
    Result<void> outcome_;
};

}  // namespace Engine
