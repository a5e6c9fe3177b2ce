#pragma once

#include "engine/base/Vector2.h"

namespace Engine {

// The running session's screen, as the main camera sees it. The front end reports its size; headless runs
// keep the canvas's own portrait shape. The size sets the session's canvas (CanvasScaler::CanvasFor).
class Screen {
public:
    // In pixels.
    static Vector2 Size();
    static void SetSize(Vector2 pixels);
    // Width divided by height: the main camera's aspect ratio.
    static float Aspect();
};

}  // namespace Engine
