#pragma once

#include "engine/app/WindowOptions.h"
#include "engine/base/Result.h"

namespace Engine {

class Runtime;

// Plays in a resizable SDL window: mouse and touch become the primary pointer, the draw list is drawn every
// frame, and frames are paced to the runtime's target frame rate (60 when it sets none). Minimising the
// window or leaving it pauses the application and coming back resumes it; closing it quits it
// (Runtime::Quit).
class WindowFrontEnd {
public:
    // Whether a window can be shown here: a display is named and SDL's video starts on it with a driver that
    // shows windows. The error names the display that is missing or cannot be opened.
    static Result<void> DisplayReady();
    // Fails when no window can be shown (DisplayReady) and when the last frame cannot be captured. In the
    // browser it returns once the page's canvas is set up: the page's frame callback then drives the frames,
    // so the runtime must live on.
    static Result<void> Run(Runtime& runtime, const WindowOptions& options = {});
};

}  // namespace Engine
