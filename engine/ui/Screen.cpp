#include "engine/ui/Screen.h"

#include <atomic>

#include "engine/core/Scene.h"

namespace Engine {
namespace {

Vector2 screenSize = Scene::CanvasSize;

}  // namespace

Vector2 Screen::Size() { return screenSize; }

void Screen::SetSize(Vector2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) {
        screenSize = pixels;
    }
}

float Screen::Aspect() { return screenSize.x / screenSize.y; }

}  // namespace Engine
