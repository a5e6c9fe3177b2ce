#pragma once

namespace Engine {

// Where content sits inside a rectangle: text in a label, children in a layout group.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 at the left edge, 0.5 centred, 1 at the right edge.
constexpr float HorizontalFraction(Alignment alignment) { return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f; }
// 0 at the top edge, 0.5 in the middle, 1 at the bottom edge.
constexpr float VerticalFraction(Alignment alignment) { return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f; }

}  // namespace Engine
