#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children from left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

}  // namespace Engine
