/*
 * Resizes the rect on each Update to the smallest centred size of the given ratio that covers its
 * parent.
 */
#include "engine/ui/CoverFitter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Engine {

void CoverFitter::Update(const FrameTime& /*time*/) {
    RectTransform& rect = Rect();
    const RectTransform* parent = rect.Parent();
    Vector2 cover = parent != nullptr ? parent->Size() : Scene::CanvasSize();
    // For a 1000 by 500 parent and a ratio of 1, this is max(500, 1000) = 1000.
    float height = std::max(cover.y, cover.x / aspectRatio);
    rect.anchorMin = {0.5f, 0.5f};
    rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {height * aspectRatio, height};
}

}  // namespace Engine
