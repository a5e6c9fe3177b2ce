#pragma once

#include "engine/base/Vector2.h"

namespace Engine {

class DrawList;

// Draws a frame's draw list onto a screen. The canvas is fitted into the output with CanvasScaler.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawList& list) = 0;
    // The output's size in pixels (on a high-density screen, more than the window's size in points).
    virtual Vector2 OutputSize() const = 0;
};

}  // namespace Engine
