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
    // Whether a tap on `object` lands on it rather than passing through to what lies behind.
    static bool CatchesTaps(const Object& object);
    // True when `object` is `ancestor` or lies under it.
    static bool IsUnder(const Object* object, const Object& ancestor);
};

}  // namespace Engine
