#pragma once

#include "engine/base/Vector2.h"

namespace Engine {

class Object;
class RuntimeContext;

// Finds what a tap at a point lands on: the front-most object under it that catches taps (an enabled image or
// label marked as a raycast target, or a button), inside every mask above it.
class UiRaycaster {
public:
    static Object* TopmostAt(RuntimeContext& runtime, Vector2 canvasPoint);
    // True when `object` is `ancestor` or lies under it.
    static bool IsUnder(const Object* object, const Object& ancestor);
};

}  // namespace Engine
