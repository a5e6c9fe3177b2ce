#pragma once

#include <iosfwd>
#include <string>

#include "engine/app/ScreenDriver.h"

namespace Engine {

class Runtime;

// Plays in a terminal: prints what the screen shows as text (every visible label without tags, then the
// buttons, numbered), reads a number per line to tap that button, and quits on "q" or at the end of input.
// Animations are stepped through, never waited for.
class ConsoleFrontEnd {
public:
    ConsoleFrontEnd(Runtime& runtime, std::istream& input, std::ostream& output, SettleOptions options = {});

    // Plays until the player quits, then tells the application it quits.
    void Run();

private:
    Runtime& runtime_;
    std::istream& input_;
    std::ostream& output_;
    ScreenDriver driver_;
};

}  // namespace Engine
