#include "engine/ui/RectPlacement.h"

#include "engine/core/Scene.h"

namespace Engine {
namespace {

Vector2 Multiply(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

CanvasRect RectPlacement::Rect() const {
    Vector2 scaled = Multiply(size, scale);
    Vector2 min = pivotPoint - Multiply(scaled, pivot);
    return {min, min + scaled};
}

RectPlacement RectPlacement::Canvas() {
    return {{0, 0}, Scene::CanvasSize(), {1, 1}, {0, 0}};
}

RectPlacement RectPlacement::Child(const RectPlacement& parent, const RectTransform& child) {
    // The parent's rectangle in its own unscaled units, with the pivot at the origin.
    Vector2 parentMin = Multiply(parent.size, parent.pivot) * -1.0f;
    Vector2 anchorMin = parentMin + Multiply(parent.size, child.anchorMin);
    Vector2 anchorMax = parentMin + Multiply(parent.size, child.anchorMax);
    Vector2 size = (anchorMax - anchorMin) + child.sizeDelta;
    // The anchored position is the pivot's offset from the point the pivot takes between the anchors.
    Vector2 reference = anchorMin + Multiply(anchorMax - anchorMin, child.pivot);
    Vector2 local = reference + child.anchoredPosition;
    return {parent.pivotPoint + Multiply(local, parent.scale), size, Multiply(parent.scale, child.localScale),
            child.pivot};
}

RectPlacement RectPlacement::Of(const RectTransform& rect) {
    const RectTransform* parent = rect.Parent();
    return Child(parent != nullptr ? Of(*parent) : Canvas(), rect);
}

Vector2 RectPlacement::WorldPosition() const {
    return pivotPoint - Scene::CanvasSize() * 0.5f;
}

}  // namespace Engine
