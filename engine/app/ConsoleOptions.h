#pragma once

#include <string>
#include <vector>

#include "engine/app/SettleOptions.h"

namespace Engine {

struct ConsoleOptions {
    SettleOptions settle;
    // Columns to wrap at, words kept whole; ConsoleFrontEnd::TerminalWidth gives the terminal's.
    int width = 80;
    // Names of the objects that hold passing notices, such as the one that says why a choice was refused:
    // a notice is printed once, on a line of its own, when it appears, and is never part of the screen.
    std::vector<std::string> notices;
};

}  // namespace Engine
