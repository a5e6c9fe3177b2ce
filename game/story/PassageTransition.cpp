/*
 * Runs the ordered steps that take the stage from one passage to the next, or rebuild it from the
 * saved data. Enter first clears away what has to leave, then changes the background, fills the
 * texts and choices, sizes the panels and brings the character in; Resume has nothing to clear and
 * starts from the saved names. Enter decides what has to leave by comparing the new keys with the
 * controller's backgroundName and characterName, so it updates both as it goes.
 */
#include "game/story/PassageTransition.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/RuntimeContext.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Scheduler.h"
#include "game/persistence/AnimationSpeed.h"
#include "game/persistence/SaveLoader.h"
#include "game/presentation/ActionPanel.h"
#include "game/presentation/AnimationsManager.h"
#include "game/presentation/Character.h"
#include "game/presentation/CharacterNamePanel.h"
#include "game/story/CharacterFamilies.h"
#include "game/story/NewMainViewController.h"

namespace Game {

Engine::SequenceHandle PassageTransition::Start(NewMainViewController& controller, Engine::Task<> steps) {
    Engine::SequenceHandle transition = controller.StartCoroutine(std::move(steps));
    // The first steps have already run up to their first wait; what they started follows this pace, so it
    // follows the change from here.
    transition.SetSpeed(AnimationSpeed::Factor());
    return transition;
}

void PassageTransition::Hurry(Engine::SequenceHandle& transition) {
    // Computed from the chosen factor, not from the current speed: a factor of 1.5 gives 6 after
    // the first tap and 6 again after the second.
    transition.SetSpeed(AnimationSpeed::Factor() * hurryFactor);
}

Engine::Task<> PassageTransition::Enter(NewMainViewController& controller) {
    if (auto animation = controller.level.Animation()) {
        AnimationsManager::Instance(controller.Context()).Play(*animation);
    }
    controller.BeginEntering();
    const std::string backgroundKey = controller.GetBackgroundKey("");
    const std::string characterKey = controller.GetCharacterKey("");

    // A new background sends the character out even when its key is the same. An empty key means
    // the background stays, so only the character is compared below; if that is unchanged too,
    // nothing leaves the stage.
    if (!backgroundKey.empty() && backgroundKey != controller.backgroundName) {
        controller.backgroundName = backgroundKey;
        controller.characterName = characterKey;
        controller.actionPanel->AnimPanelDown();
        co_await controller.character->SetCharacterOutScreen("empty");
    } else if (controller.characterName != characterKey &&
               CharacterFamilies::Same(controller.characterName, characterKey)) {
        controller.characterName = characterKey;
        co_await controller.character->AnimatingCharacter(characterKey);
    } else if (controller.characterName != characterKey) {
        controller.characterName = characterKey;
        co_await controller.character->SetCharacterOutScreen("empty");
    }
    // The exit above is awaited first, so the background changes only once it is over.
    co_await controller.SettingBackground(backgroundKey);

    controller.SetMainText();
    controller.SetNameText();
    controller.SetCells();
    controller.ApplyScores();
    // The panels are sized one frame after the texts and choices are set, so that sizing can work
    // from the new contents.
    co_await Engine::NextFrame{};

    controller.actionPanel->SetHeigth();
    controller.characterNamePanel->SetWidth();
    // With another type no character is brought in, though characterName already holds the new
    // key.
    if (controller.level.Type() == "left" || controller.level.Type() == "right") {
        co_await controller.SettingCharacter(characterKey);
    }

    controller.actionPanel->AnimPanelUp();
    controller.FinishEntering();
    // Saving comes after FinishEntering so that the file includes what that step changed.
    controller.SaveToFile();
}

Engine::Task<> PassageTransition::Resume(NewMainViewController& controller) {
    if (auto resolved = controller.GetLevel(controller.currentLevel); !resolved) {
        // An unknown saved level ends the sequence here, before anything on the screen has been
        // touched.
        throw std::runtime_error(resolved.ErrorMessage());
    }
    SaveLoader::TryGetFromSavedData("background", controller.backgroundName);
    co_await controller.SettingBackground(controller.GetBackgroundKey(controller.backgroundName));

    controller.startPanel->SetActive(false);
    std::string savedCharacter;
    SaveLoader::TryGetFromSavedData("character", savedCharacter);
    co_await controller.SettingCharacter(controller.GetCharacterKey(savedCharacter));

    controller.SetMainText();
    controller.SetNameText();
    controller.SetCells();
    co_await Engine::NextFrame{};

    controller.actionPanel->SetHeigth();
    controller.characterNamePanel->SetWidth();
    controller.actionPanel->AnimPanelUp();
    for (const PlayerValues::Row& row : PlayerValues::table) {
        // Adding 0 brings a saved value back within its bounds; the value is shown either way.
        (void)controller.Add(row, 0);
        controller.ShowValue(row);
    }
}

}  // namespace Game
