#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children from top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace Engine
