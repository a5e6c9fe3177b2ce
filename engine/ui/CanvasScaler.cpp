/*
 * Maps between screen and canvas with one scale and one offset, both fixed at construction; the
 * conversions go through them and flip y, as canvas y runs up and screen y down.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace Engine {

Vector2 CanvasScaler::CanvasFor(Vector2 screenSize) {
    Vector2 reference = Scene::ReferenceCanvasSize;
    if (screenSize.x <= 0 || screenSize.y <= 0) {
        return reference;
    }
    // With a 1080 by 1920 reference, a 500 by 1000 screen gives a height of max(1920, 2160) =
    // 2160.
    return {reference.x, std::max(reference.y, reference.x * screenSize.y / screenSize.x)};
}

CanvasScaler::CanvasScaler(float screenWidth, float screenHeight)
    : screen_{screenWidth, screenHeight}, canvas_(CanvasFor(screen_)) {
    // The floor keeps ToCanvas from dividing by 0 when the screen has no size.
    scale_ = std::max(std::min(screenWidth / canvas_.x, screenHeight / canvas_.y), 1e-6f);
    offset_ = {(screenWidth - canvas_.x * scale_) * 0.5f, (screenHeight - canvas_.y * scale_) * 0.5f};
}

Vector2 CanvasScaler::ToScreen(Vector2 canvasPoint) const {
    return {offset_.x + canvasPoint.x * scale_, offset_.y + (canvas_.y - canvasPoint.y) * scale_};
}

Vector2 CanvasScaler::ToCanvas(Vector2 screenPoint) const {
    return {(screenPoint.x - offset_.x) / scale_, canvas_.y - (screenPoint.y - offset_.y) / scale_};
}

CanvasRect CanvasScaler::ToScreen(const CanvasRect& canvasRect) const {
    // The flip turns the canvas's max y into the screen's min y.
    Vector2 topLeft = ToScreen(Vector2{canvasRect.min.x, canvasRect.max.y});
    Vector2 bottomRight = ToScreen(Vector2{canvasRect.max.x, canvasRect.min.y});
    return {topLeft, bottomRight};
}

}  // namespace Engine
