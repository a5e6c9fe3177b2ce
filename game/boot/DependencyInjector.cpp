#include "game/boot/DependencyInjector.h"

#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "game/story/NewMainViewController.h"
#include "game/ui/Mediator.h"

namespace Game {

void DependencyInjector::Awake() {
    NewMainViewController* controller = Context().FindObjectOfType<NewMainViewController>();
    if (controller == nullptr) {
        Engine::Log::Error("DependencyInjector: no NewMainViewController is alive, so the game cannot start");
        return;
    }
    controller->mediator = mediator;
    controller->actionPanel = actionPanel;
    controller->characterNamePanel = characterNamePanel;
    controller->character = character;
    controller->background = background;
    controller->mainText = mainText;
    controller->nameText = nameText;
    controller->sceneActions = sceneActions;
    controller->screenplay = screenplay;
    controller->startPanel = startPanel;
    controller->Init();
    // A failure of either Init is logged by the runtime and stops the wiring there.
    mediator->Init();
}

}  // namespace Game
