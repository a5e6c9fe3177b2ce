#pragma once

#include "engine/input/PrimaryPointer.h"
#include "engine/ui/CanvasScaler.h"

union SDL_Event;

namespace Engine {

// Turns SDL's mouse and finger events into the primary pointer, in canvas units. SDL also reports each touch
// as a mouse event made from it; those are dropped, so a finger counts once.
class SdlEventTranslator {
public:
    explicit SdlEventTranslator(PointerInput& input) : pointer_(input) {}

    // The window's size in the units its mouse events use (points on a high-density screen).
    void SetWindowSize(int width, int height);
    // True when the event was about the pointer.
    bool Translate(const SDL_Event& event);
    void Cancel() { pointer_.Cancel(); }

private:
    PrimaryPointer pointer_;
    CanvasScaler scaler_;
};

}  // namespace Engine
