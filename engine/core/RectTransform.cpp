/*
 * Computes sizes afresh on each call, walking up to a root object, which measures against the
 * canvas.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Engine {

RectTransform* RectTransform::Parent() const {
    Object* parent = owner_->Parent();
    return parent != nullptr ? &parent->Rect() : nullptr;
}

Vector2 RectTransform::Size() const {
    Vector2 parentSize = Parent() != nullptr ? Parent()->Size() : Scene::CanvasSize();
    // Parent width 1080, anchors 0 to 1 and delta -80 give 1000.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

}  // namespace Engine
