/*
 * Fills the callbacks through which the stage, the choice lists and the mediator use the story
 * controller. The callbacks capture a Ref to the controller and test it when called, so a view
 * that outlives the controller gets an empty answer instead of a dangling access. Prices and
 * amounts are worked out at the time of the call, so they follow the player's current state.
 */
#include "game/story/StoryHooks.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeContext.h"
#include "game/choices/CellPricing.h"
#include "game/persistence/Statistics.h"
#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/story/MovePreview.h"
#include "game/story/NewMainViewController.h"
#include "game/story/PassageRoles.h"
#include "game/ui/Mediator.h"

namespace Game {

void StoryHooks::Wire(NewMainViewController& controller) {
    // Copied into the lambdas below; capturing the `controller` reference instead would dangle
    // once the controller is destroyed.
    Engine::Ref<NewMainViewController> self(controller);
    auto onStart = [self] { return self && self->currentLevel == startPassage; };
    if (controller.character) {
        controller.character->onStartPassage = onStart;
    }
    if (controller.background) {
        controller.background->onStartPassage = onStart;
    }
    for (CellPricing* pricing : controller.Context().FindObjectsOfType<CellPricing>(true)) {
        pricing->priceOf = [self](const std::string& link) {
            return self ? Price(*self, link) : CellPrice{};
        };
        pricing->purse = [self] {
            return self ? CellPricing::Purse{self->money, self->diamonds} : CellPricing::Purse{};
        };
    }
    // The stage and choice-list hooks are already set at this point, so a controller without a
    // mediator still has them.
    if (!controller.mediator) {
        return;
    }
    controller.mediator->story = {
        .start =
            [self](Mediator& hub) {
                if (self) {
                    // Stored before InitGame runs, so that the hub is already in place while the
                    // game is being set up.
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
        .setSelectableCharacters =
            [self](SelectableCharacters characters) {
                if (self) {
                    self->SetSelectableCharacters(std::move(characters));
                }
            },
    };
}

CellPrice StoryHooks::Price(const NewMainViewController& controller, const std::string& link) {
    // "Start" restarts without charging, and a passage the story lacks is refused by the move with an error.
    if (link == startPassage || !controller.levelsData) {
        return {};
    }
    // Priced against the saved data as it is at this call; a target that GetLevel fails to give
    // gets the same empty price as "Start".
    auto target = controller.levelsData->GetLevel(link);
    return target ? MovePreview::Price(target.Value(), *SaveLoader::GetFromSavedData(), controller)
                  : CellPrice{};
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
