/*
 * Places a group's children in a row or column and measures the room they need. PreferredSize and
 * Arrange both start from LaidOutChildren and take sizes from ChildSize, so measuring and placing
 * agree on who counts. ChildSize asks LayoutRebuilder, which comes back to PreferredSize for a
 * child with an enabled group, so nested groups are measured from the inside out. Update hands the
 * frame to LayoutRebuilder, which calls TakeLayoutChange and then Arrange where layout is due.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

std::vector<Object*> LayoutGroup::LaidOutChildren(const Object& object) {
    std::vector<Object*> children;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Object& child = object.Child(i);
        if (child.ActiveSelf() && !child.IsPendingDestroy()) {
            children.push_back(&child);
        }
    }
    return children;
}

bool LayoutGroup::TakeLayoutChange() {
    // A new setting that Arrange reads must join this tuple, or changing it would not mark the
    // group for layout.
    return settings_.Take({padding, spacing, childAlignment, childControlWidth, childControlHeight,
                           childForceExpandWidth, childForceExpandHeight, enabled});
}

Vector2 LayoutGroup::ChildSize(Object& child) const {
    Vector2 current = child.Rect().Size();
    if (!childControlWidth && !childControlHeight) {
        return current;
    }
    Vector2 preferred = LayoutRebuilder::PreferredSize(child);
    return {childControlWidth ? preferred.x : current.x, childControlHeight ? preferred.y : current.y};
}

Vector2 LayoutGroup::PreferredSize() const {
    bool vertical = axis_ == Axis::Vertical;
    float along = 0;
    float across = 0;
    std::vector<Object*> children = LaidOutChildren(GetObject());
    for (Object* child : children) {
        Vector2 size = ChildSize(*child);
        along += vertical ? size.y : size.x;
        across = std::max(across, vertical ? size.x : size.y);
    }
    // size() is unsigned, so without this check an empty list would wrap to a huge gap count.
    if (!children.empty()) {
        along += spacing * static_cast<float>(children.size() - 1);
    }
    float horizontalPadding = padding.left + padding.right;
    float verticalPadding = padding.top + padding.bottom;
    return vertical ? Vector2{across + horizontalPadding, along + verticalPadding}
                    : Vector2{along + horizontalPadding, across + verticalPadding};
}

void LayoutGroup::Arrange() {
    bool vertical = axis_ == Axis::Vertical;
    std::vector<Object*> children = LaidOutChildren(GetObject());
    Vector2 size = Rect().Size();
    Vector2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};

    std::vector<Vector2> sizes;
    float total = 0;
    // Every child is measured before the first is placed, since the free space depends on the
    // total.
    for (Object* child : children) {
        sizes.push_back(ChildSize(*child));
        total += vertical ? sizes.back().y : sizes.back().x;
    }
    if (!children.empty()) {
        total += spacing * static_cast<float>(children.size() - 1);
    }
    float available = vertical ? inner.y : inner.x;
    bool expandAlong = vertical ? (childControlHeight && childForceExpandHeight)
                                : (childControlWidth && childForceExpandWidth);
    bool expandAcross = vertical ? (childControlWidth && childForceExpandWidth)
                                 : (childControlHeight && childForceExpandHeight);
    float extra = 0;
    // With 300 available, a total of 180 and three children, each grows by 40; total then equals
    // available, so the cursor starts at 0. Children that overflow are not shrunk.
    if (expandAlong && !children.empty() && total < available) {
        extra = (available - total) / static_cast<float>(children.size());
        total = available;
    }
    float alongFraction = vertical ? VerticalFraction(childAlignment) : HorizontalFraction(childAlignment);
    float acrossFraction = vertical ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
    // Negative when the children overflow: 100 available, a total of 140 and a fraction of 0.5
    // start at -20, spilling equally past both ends.
    float cursor = (available - total) * alongFraction;

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& rect = children[i]->Rect();
        Vector2 childSize = sizes[i];
        if (vertical) {
            childSize.y += extra;
            if (expandAcross) {
                childSize.x = inner.x;
            }
        } else {
            childSize.x += extra;
            if (expandAcross) {
                childSize.y = inner.y;
            }
        }
        // Distances from the inner rectangle's top-left corner to the child's top-left corner, x right, y
        // down.
        float left = vertical ? (inner.x - childSize.x) * acrossFraction : cursor;
        float down = vertical ? cursor : (inner.y - childSize.y) * acrossFraction;
        cursor += (vertical ? childSize.y : childSize.x) + spacing;

        rect.anchorMin = {0, 1};
        rect.anchorMax = {0, 1};
        rect.sizeDelta = childSize;
        // Anchored y grows upward from the top edge, hence the minus sign. With padding.top 10,
        // down 0, height 40 and pivot.y 0.5, y is -30.
        rect.anchoredPosition = {padding.left + left + childSize.x * rect.pivot.x,
                                 -(padding.top + down + childSize.y * (1 - rect.pivot.y))};
    }
}

void LayoutGroup::Update(const FrameTime& /*time*/) {
    LayoutRebuilder::RebuildOutermost(GetObject());
}

}  // namespace Engine
