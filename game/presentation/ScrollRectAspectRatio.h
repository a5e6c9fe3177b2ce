#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace Game {

// Spaces a horizontal list by the screen's shape: 200 x its width to height, set once on the first frame.
class ScrollRectAspectRatio : public Engine::Component {
public:
    Engine::Ref<Engine::HorizontalLayoutGroup> layoutGroup;  // set in the scene

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
    void Start() override;
};

}  // namespace Game
