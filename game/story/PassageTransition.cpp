#include "game/story/PassageTransition.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/RuntimeContext.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Scheduler.h"
#include "game/persistence/AnimationSpeed.h"
#include "game/persistence/SaveLoader.h"
#include "game/persistence/Statistics.h"
#include "game/presentation/ActionPanel.h"
#include "game/presentation/AnimationsManager.h"
#include "game/presentation/Character.h"
#include "game/presentation/CharacterNamePanel.h"
#include "game/services/Analytics.h"
#include "game/services/Review.h"
#include "game/story/CharacterFamilies.h"
#include "game/story/NewMainViewController.h"
#include "game/story/PassageRoles.h"

namespace Game {
namespace {

// Scene counts that complete the chapter, by `timersCount`.
constexpr std::array<std::int32_t, 3> chapterScenes{30, 22, 16};
// `scenesCount` moves twice per transition, so 15 is reached at the end of the eighth one.
constexpr std::int32_t reviewScenesCount = 15;

}  // namespace

Engine::SequenceHandle PassageTransition::Start(NewMainViewController& controller, Engine::Task<> steps) {
    Engine::SequenceHandle transition = controller.StartCoroutine(std::move(steps));
    // The first steps have already run up to their first wait; what they started follows this pace, so it
    // follows the change from here.
    transition.SetSpeed(AnimationSpeed::Factor());
    return transition;
}

void PassageTransition::Hurry(Engine::SequenceHandle& transition) {
    transition.SetSpeed(AnimationSpeed::Factor() * hurryFactor);
}

Engine::Task<> PassageTransition::Enter(NewMainViewController& controller) {
    ++controller.statistics->levels_completed;
    ++controller.scenesCount;
    ++controller.scenes;
    if (auto animation = controller.level.Animation()) {
        AnimationsManager::Instance(controller.Context()).Play(*animation);
    }
    if (IsEndingPassage(controller.currentLevel) && Analytics::instance) {
        Analytics::instance->GameCompletion();
    }
    controller.SaveLevel();
    const std::string backgroundKey = controller.GetBackgroundKey("");
    const std::string characterKey = controller.GetCharacterKey("");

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
    co_await controller.SettingBackground(backgroundKey);

    controller.SetMainText();
    controller.SetNameText();
    controller.SetCells();
    // The score values; money and diamonds were charged by the move.
    for (std::size_t i = 0; i < PlayerValues::table.size(); ++i) {
        const PlayerValues::Row& row = PlayerValues::table[i];
        if (!row.charged && controller.level.changes[i]) {
            controller.AddValue(row, *controller.level.changes[i]);
        }
    }
    co_await Engine::NextFrame{};

    controller.actionPanel->SetHeigth();
    controller.characterNamePanel->SetWidth();
    if (controller.level.Type() == "left" || controller.level.Type() == "right") {
        co_await controller.SettingCharacter(characterKey);
    }

    controller.actionPanel->AnimPanelUp();
    // After a move or a restart the passage is still current; a lookup in a long story is a cache miss or
    // two.
    if (!controller.levelsData->currentLevel.SameNode(controller.level.node)) {
        (void)controller.levelsData->SetLevel(controller.currentLevel);
    }
    ChapterAndReview(controller);
    controller.SaveLevel();
    controller.SaveToFile();
}

void PassageTransition::ChapterAndReview(NewMainViewController& controller) {
    // A saved index outside the table (a damaged file) completes no chapter rather than failing every move.
    if (controller.timersCount >= 0 &&
        static_cast<std::size_t>(controller.timersCount) < chapterScenes.size() &&
        controller.scenes == chapterScenes[static_cast<std::size_t>(controller.timersCount)]) {
        if (Analytics::instance) {
            Analytics::instance->ChapterCompletion(controller.currentLevel);
        }
        ++controller.statistics->chapter_completed;
    }
    ++controller.scenesCount;
    if (controller.scenesCount >= reviewScenesCount && !controller.isReview) {
        SaveLoader::AddToSavedData("review", Value(true));
        controller.isReview = true;
        if (Review::instance) {
            Review::instance->StartReviewInfo();
        }
    }
}

Engine::Task<> PassageTransition::Resume(NewMainViewController& controller) {
    if (auto resolved = controller.GetLevel(controller.currentLevel); !resolved) {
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
