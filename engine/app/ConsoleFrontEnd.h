#pragma once

#include <iosfwd>
#include <string>

namespace Engine {

class Runtime;

struct ConsoleOptions {
    // The screen counts as settled once it has stayed the same, with no animation running, this long.
    double settleSeconds = 1;
    // Time never runs longer than this between two prompts, even while something still moves.
    double longestWaitSeconds = 30;
};

// Plays in a terminal: prints what the screen shows as text (every visible label without tags, then the
// buttons, numbered), reads a number per line to tap that button, and quits on "q" or at the end of input.
// Time runs on the runtime's clock as fast as it can: animations are stepped through, never waited for.
class ConsoleFrontEnd {
public:
    ConsoleFrontEnd(Runtime& runtime, std::istream& input, std::ostream& output, ConsoleOptions options = {});

    // Plays until the player quits, then tells the application it quits.
    void Run();
    // Runs frames until the screen settles (or the longest wait is over).
    void Settle();
    // The screen as the console shows it.
    std::string Screen() const;

private:
    Runtime& runtime_;
    std::istream& input_;
    std::ostream& output_;
    ConsoleOptions options_;
};

}  // namespace Engine
