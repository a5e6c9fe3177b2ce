#pragma once

#include <iosfwd>
#include <string>

#include "engine/app/ConsoleOptions.h"
#include "engine/app/ScreenDriver.h"

namespace Engine {

class Object;
class Runtime;

// Plays in a terminal: prints what the screen shows as text, wrapped at the width: the heads-up display
// first when the game's PassageReporter names one, then every other visible label without tags, then the
// buttons, numbered. It reads a number per line to tap that button, and quits on "q" or at the end of input.
// Animations are stepped through, never waited for.
class ConsoleFrontEnd {
public:
    ConsoleFrontEnd(Runtime& runtime, std::istream& input, std::ostream& output, ConsoleOptions options = {});

    // Plays until the player quits, then tells the application it quits.
    void Run();

    // The columns of the terminal at `descriptor` when it is one; else COLUMNS when that is a positive
    // number; else 80.
    static int TerminalWidth(int descriptor);

private:
    std::string Screen() const;
    bool InNotice(const Object& object) const;
    // Prints a notice that has just appeared.
    void ShowNotice();

    Runtime& runtime_;
    std::istream& input_;
    std::ostream& output_;
    ConsoleOptions options_;
    ScreenDriver driver_;
    std::string notice_;  // the notice on the screen, already printed
};

}  // namespace Engine
