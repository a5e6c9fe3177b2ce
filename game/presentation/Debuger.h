#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Label.h"

namespace Game {

// An on-screen text log that lines are appended to.
class Debuger : public Engine::Component, public Engine::SingleInstance<Debuger> {
public:
    Engine::Ref<Engine::Label> text;  // set in the scene

    // Appends `debugText` and a line break.
    void Debug(std::string_view debugText);

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
    void Awake() override;
};

}  // namespace Game
