#include "game/story/StoryHooks.h"

#include <string>

#include "engine/core/Ref.h"
#include "game/persistence/Statistics.h"
#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/story/NewMainViewController.h"
#include "game/story/PassageRoles.h"
#include "game/ui/Mediator.h"

namespace Game {

void StoryHooks::Wire(NewMainViewController& controller) {
    Engine::Ref<NewMainViewController> self(controller);
    auto onStart = [self] { return self && self->currentLevel == startPassage; };
    if (controller.character) {
        controller.character->onStartPassage = onStart;
    }
    if (controller.background) {
        controller.background->onStartPassage = onStart;
    }
    if (!controller.mediator) {
        return;
    }
    controller.mediator->story = {
        .start =
            [self](Mediator& hub) {
                if (self) {
                    self->mediator = &hub;
                    self->InitGame();
                }
            },
        .moveTo = Take(controller),
        .recordCharacterChoice =
            [self](bool selectCharacter) {
                if (self && self->statistics) {
                    self->statistics->character_choice = selectCharacter;
                }
            },
        .currentPassage = [self] { return self ? self->currentLevel : std::string(); },
        .passageComing = [self] { return self && self->TransitionRunning(); },
    };
}

ISetLink::Take StoryHooks::Take(NewMainViewController& controller) {
    Engine::Ref<NewMainViewController> self(controller);
    return [self](const std::string& link) {
        if (self) {
            self->SetLevel(link);
        }
    };
}

}  // namespace Game
