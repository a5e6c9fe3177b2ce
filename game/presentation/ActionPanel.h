#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Task.h"

namespace Game {

// The panel of choice buttons: it fits its height to its rows and slides off the bottom of the screen and
// back during a passage transition. Every call returns at once; nothing waits for the animations.
class ActionPanel : public Engine::Component {
public:
    // Set in the scene: the rows whose heights the panel adds up, the children of the choice list.
    std::vector<Engine::Ref<Engine::RectTransform>> sceneActionChilds;
    // The tallest the panel grows, in its parent's units: a longer list scrolls inside it, so that no button
    // ends up off the screen or under what stands above the panel.
    float maxHeight = std::numeric_limits<float>::infinity();

    // One frame later, so rows changed in the same frame count with their new sizes, animates the panel's
    // height (0.2 s) to the sum of the rows' size-delta heights, hidden rows included, at most `maxHeight`.
    void SetHeigth();
    // Slides the panel's vertical position to -2000, below the screen, over 0.5 s.
    void AnimPanelDown();
    // Slides it back to its resting vertical position 0 over 0.5 s.
    void AnimPanelUp();

private:
    Engine::Task<> SetHeightDelay();
};

}  // namespace Game
