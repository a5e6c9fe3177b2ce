#include "engine/ui/Screen.h"

#include "engine/base/SessionContext.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {
namespace {

// The size the running session's front end last reported; each session has its own screen.
struct ScreenSize {
    Vector2 pixels = Scene::ReferenceCanvasSize;
};

Vector2& CurrentSize() {
    return SessionContext::Current().Get<ScreenSize>().pixels;
}

}  // namespace

Vector2 Screen::Size() {
    return CurrentSize();
}

void Screen::SetSize(Vector2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) {
        CurrentSize() = pixels;
        Scene::SetCanvasSize(CanvasScaler::CanvasFor(pixels));
    }
}

float Screen::Aspect() {
    const Vector2 size = CurrentSize();
    return size.x / size.y;
}

}  // namespace Engine
