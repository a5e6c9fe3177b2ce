#pragma once

#include <algorithm>

#include "engine/base/Vector2.h"

namespace Engine {

// An axis-aligned rectangle in canvas units: x to the right, y up, (0, 0) the canvas's bottom-left corner.
struct CanvasRect {
    Vector2 min;
    Vector2 max;
    bool operator==(const CanvasRect&) const = default;

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    CanvasRect Intersect(const CanvasRect& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
};

}  // namespace Engine
