#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Task.h"

namespace Game {

// The speaker's name plate: it fits its width to its parts, such as the name label.
class CharacterNamePanel : public Engine::Component {
public:
    // Set in the scene: the parts whose widths the plate adds up.
    std::vector<Engine::Ref<Engine::RectTransform>> sceneActionChilds;

    // One frame later, so a name set in the same frame counts with its new size, animates the plate's width
    // (0.2 s) to the sum of the parts' laid-out widths, hidden parts included. Returns at once.
    void SetWidth();

private:
    Engine::Task<> SetWidthDelay();
};

}  // namespace Game
