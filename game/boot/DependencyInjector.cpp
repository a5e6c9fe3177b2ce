#include "game/boot/DependencyInjector.h"

#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "game/story/NewMainViewController.h"
#include "game/ui/Mediator.h"

namespace Game {

void DependencyInjector::RequireReferences(Engine::RequiredReferences& required) const {
    views.RequireReferences(required);
}

void DependencyInjector::Awake() {
    NewMainViewController* controller = Context().FindObjectOfType<NewMainViewController>();
    if (controller == nullptr) {
        Engine::Log::Error("DependencyInjector: no NewMainViewController is alive, so the game cannot start");
        return;
    }
    controller->Connect(views);
    controller->Init();
    // A failure of either Init is logged by the runtime and stops the wiring there.
    views.mediator->Init();
}

}  // namespace Game
