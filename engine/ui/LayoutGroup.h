#pragma once

#include <tuple>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/core/ChangeWatch.h"
#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Padding.h"

namespace Engine {

class Object;

// Lines up the active children of its object one after another, with `spacing` between them, inside the
// rectangle less `padding`, placed by `childAlignment`. A child's size along an axis is left alone unless the
// group controls it; then it takes its preferred size (a label's text, a group's content, otherwise its
// current size), or the whole free space when forced to expand. Arranged children anchor at the top-left
// corner. Disabling the group leaves the children where they are; enabling it lays them out again.
class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    Alignment childAlignment = Alignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Positions (and sizes, where controlled) the children now.
    void Arrange();
    // The size that holds every child with the padding and spacing.
    Vector2 PreferredSize() const;

    static std::vector<Object*> LaidOutChildren(const Object& object);
    // Whether its settings (enabled included) changed since the last call.
    bool TakeLayoutChange();

protected:
    enum class Axis { Horizontal, Vertical };
    explicit LayoutGroup(Axis axis) : axis_(axis) {}
    void Update(const FrameTime& time) override;

private:
    Vector2 ChildSize(Object& child) const;
    // What Arrange reads of the group itself, in the order of the fields above, then `enabled`.
    using Settings = std::tuple<Padding, float, Alignment, bool, bool, bool, bool, bool>;
    Axis axis_;
    ChangeWatch<Settings> settings_;
};

}  // namespace Engine
