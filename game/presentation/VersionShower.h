#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/Label.h"

namespace Game {

// A label that shows the application's version.
class VersionShower : public Engine::Component {
public:
    Engine::Ref<Engine::Label> text;  // set in the scene

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
    void Awake() override;
};

}  // namespace Game
