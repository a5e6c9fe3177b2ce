#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Result.h"

namespace Engine {

class Runtime;

struct WindowOptions {
    int width = 540;  // window points; portrait, like the phone it stands for
    int height = 960;
    std::string title = "narrative";
    // Closes the window by itself after this many seconds of play (0: only the player closes it).
    double quitAfterSeconds = 0;
    // Where to write the window's last frame as PNG when it closes (empty: nowhere).
    std::filesystem::path capture;
};

// Plays in a resizable SDL window: mouse and touch become the primary pointer, the draw list is drawn every
// frame, and frames are paced to the runtime's target frame rate (60 when it sets none). Minimising the
// window or leaving it pauses the application and coming back resumes it; closing it quits it
// (Runtime::Quit).
class WindowFrontEnd {
public:
    // Whether a window can be opened here: a display is named and SDL's video starts on it.
    static bool DisplayAvailable();
    static Result<void> Run(Runtime& runtime, const WindowOptions& options = {});
};

}  // namespace Engine
