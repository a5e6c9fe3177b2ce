#pragma once

#include "engine/base/Vector2.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasRect.h"

namespace Engine {

// Where a rect transform lands on the canvas: its pivot's point, its laid-out size and the scale that it and
// its ancestors apply. Root objects lay out in the whole canvas.
struct RectPlacement {
    Vector2 pivotPoint;  // canvas units
    Vector2 size;        // layout units, before scale
    Vector2 scale{1, 1};
    Vector2 pivot{0.5f, 0.5f};

    // The drawn rectangle: the size scaled about the pivot.
    CanvasRect Rect() const;

    // The placement of the canvas itself: the parent of root objects.
    static RectPlacement Canvas();
    // The placement of `child` inside the parent placed at `parent`; lets a tree walk place every object
    // once.
    static RectPlacement Child(const RectPlacement& parent, const RectTransform& child);
    // Walks up the parents; for a whole tree, carry placements down with Child instead.
    static RectPlacement Of(const RectTransform& rect);

    // The pivot's point in world space: canvas units measured from the canvas's centre, y up. A page of a
    // horizontal list that sits in the middle of the screen has world x 0.
    Vector2 WorldPosition() const;
};

}  // namespace Engine
