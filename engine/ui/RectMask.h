#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Clips everything under its object to the object's rectangle, for drawing and for taps alike (a scroll view's
// viewport).
class RectMask : public Component {};

}  // namespace Engine
