#pragma once

#include "engine/base/Vector2.h"
#include "engine/ui/CanvasRect.h"

namespace Engine {

// Fits the portrait canvas into a screen of any size: one uniform scale, centred, the rest left as bars, so
// the game looks the same in every window. A screen taller than the reference canvas's shape gets a taller
// canvas instead of bars above and below. Screen coordinates have y down, from the top-left corner.
class CanvasScaler {
public:
    CanvasScaler() : CanvasScaler(1080, 1920) {}
    // The screen's size in pixels (or in window points, for mapping pointer positions).
    CanvasScaler(float screenWidth, float screenHeight);

    // The canvas a screen of this size shows: the reference, or as much taller as the screen's shape asks.
    static Vector2 CanvasFor(Vector2 screenSize);

    float Scale() const { return scale_; }
    Vector2 Offset() const { return offset_; }
    Vector2 ScreenSize() const { return screen_; }

    Vector2 ToScreen(Vector2 canvasPoint) const;
    Vector2 ToCanvas(Vector2 screenPoint) const;
    // The canvas rectangle as a screen rectangle: min is the top-left corner.
    CanvasRect ToScreen(const CanvasRect& canvasRect) const;

private:
    Vector2 screen_;
    Vector2 canvas_;
    float scale_ = 1;
    Vector2 offset_;
};

}  // namespace Engine
