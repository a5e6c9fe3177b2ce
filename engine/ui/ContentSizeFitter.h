#pragma once

#include "engine/core/ChangeWatch.h"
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
    // Whether its fits (enabled included) changed since the last call.
    bool TakeLayoutChange();

protected:
    void Update(const FrameTime& time) override;

private:
    struct Settings {
        Fit horizontal = Fit::Unconstrained;
        Fit vertical = Fit::Unconstrained;
        bool enabled = true;
        bool operator==(const Settings&) const = default;
    };
    ChangeWatch<Settings> settings_;
};

}  // namespace Engine
