/*
 * A pair of floats with component-wise arithmetic; equality is exact, with no tolerance for
 * rounding.
 */
#pragma once

namespace Engine {

struct Vector2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vector2&) const = default;
    Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
};

}  // namespace Engine
