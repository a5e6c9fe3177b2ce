#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void ContentSizeFitter::Apply() {
    RectTransform& rect = Rect();
    Vector2 preferred = LayoutRebuilder::PreferredSize(GetObject());
    // The size delta is what the rectangle has beyond its anchors' span of the parent.
    Vector2 span = rect.Size() - rect.sizeDelta;
    if (horizontalFit == Fit::PreferredSize) {
        rect.sizeDelta.x = preferred.x - span.x;
    }
    if (verticalFit == Fit::PreferredSize) {
        rect.sizeDelta.y = preferred.y - span.y;
    }
}

bool ContentSizeFitter::TakeLayoutChange() {
    return settings_.Take({horizontalFit, verticalFit, enabled});
}

void ContentSizeFitter::Update(const FrameTime& /*time*/) {
    LayoutRebuilder::RebuildOutermost(GetObject());
}

}  // namespace Engine
