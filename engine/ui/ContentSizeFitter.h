#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Sizes its object to its preferred size along the chosen axes: a layout group's content or a label's text
// (a list that grows with its items, a plate that fits its name).
class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void Apply();

protected:
    void Update(const FrameTime& time) override;
};

}  // namespace Engine
