#pragma once

#include <functional>

#include "engine/app/WindowOptions.h"
#include "engine/base/Result.h"

namespace Engine {

class Runtime;

// Plays in a resizable SDL window: mouse and touch become the primary pointer, and frames are paced to the
// runtime's target frame rate (60 when it sets none) while anything moves; a frame the same as the last is
// not drawn, and while nothing is due the window sleeps until an event comes (Runtime::NextWake). Minimising
// the window or leaving it pauses the application and coming back resumes it; closing it quits it
// (Runtime::Quit).
class WindowFrontEnd {
public:
    // Whether a window can be shown here: a display is named and SDL's video starts on it with a driver that
    // shows windows. The error names the display that is missing or cannot be opened.
    static Result<void> DisplayReady();
    // Fails when no window can be shown (DisplayReady) and when the last frame cannot be captured. In the
    // browser it returns once the page's canvas is set up: the page's frame callback then drives the frames,
    // so the runtime must live on. `afterFrame` runs after every frame, such as a script that taps; false
    // closes the window.
    static Result<void> Run(Runtime& runtime, const WindowOptions& options = {},
                            const std::function<bool()>& afterFrame = {});
};

}  // namespace Engine
