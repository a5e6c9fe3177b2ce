#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace Engine {

CanvasScaler::CanvasScaler(float screenWidth, float screenHeight) : screen_{screenWidth, screenHeight} {
    Vector2 canvas = Scene::CanvasSize;
    scale_ = std::max(std::min(screenWidth / canvas.x, screenHeight / canvas.y), 1e-6f);
    offset_ = {(screenWidth - canvas.x * scale_) * 0.5f, (screenHeight - canvas.y * scale_) * 0.5f};
}

Vector2 CanvasScaler::ToScreen(Vector2 canvasPoint) const {
    return {offset_.x + canvasPoint.x * scale_, offset_.y + (Scene::CanvasSize.y - canvasPoint.y) * scale_};
}

Vector2 CanvasScaler::ToCanvas(Vector2 screenPoint) const {
    return {(screenPoint.x - offset_.x) / scale_, Scene::CanvasSize.y - (screenPoint.y - offset_.y) / scale_};
}

CanvasRect CanvasScaler::ToScreen(const CanvasRect& canvasRect) const {
    Vector2 topLeft = ToScreen(Vector2{canvasRect.min.x, canvasRect.max.y});
    Vector2 bottomRight = ToScreen(Vector2{canvasRect.max.x, canvasRect.min.y});
    return {topLeft, bottomRight};
}

}  // namespace Engine
