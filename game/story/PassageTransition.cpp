#include "game/story/PassageTransition.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/sequence/Scheduler.h"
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

Engine::Task<> PassageTransition::Enter(NewMainViewController& c) {
    ++c.statistics->levels_completed;
    ++c.scenesCount;
    ++c.scenes;
    if (auto animation = c.level.Animation()) {
        AnimationsManager::Instance(c.GetRuntime()).Play(*animation);
    }
    if (IsEndingPassage(c.currentLevel) && Analytics::instance) {
        Analytics::instance->GameCompletion();
    }
    c.SaveLevel();
    const std::string backgroundKey = c.GetBackgroundKey("");
    const std::string characterKey = c.GetCharacterKey("");

    if (!backgroundKey.empty() && backgroundKey != c.backgroundName) {
        c.backgroundName = backgroundKey;
        c.characterName = characterKey;
        c.actionPanel->AnimPanelDown();
        co_await c.character->SetCharacterOutScreen("empty");
    } else if (c.characterName != characterKey && CharacterFamilies::Same(c.characterName, characterKey)) {
        c.characterName = characterKey;
        co_await c.character->AnimatingCharacter(characterKey);
    } else if (c.characterName != characterKey) {
        c.characterName = characterKey;
        co_await c.character->SetCharacterOutScreen("empty");
    }
    co_await c.SettingBackground(backgroundKey);

    c.SetMainText();
    c.SetNameText();
    c.SetCells();
    // The score values; money and diamonds were charged by the move.
    for (std::size_t i = 0; i < PlayerValues::table.size(); ++i) {
        const PlayerValues::Row& row = PlayerValues::table[i];
        if (!row.charged && c.level.changes[i]) {
            c.AddValue(row, *c.level.changes[i]);
        }
    }
    co_await Engine::NextFrame{};

    c.actionPanel->SetHeigth();
    c.characterNamePanel->SetWidth();
    if (c.level.Type() == "left" || c.level.Type() == "right") {
        co_await c.SettingCharacter(characterKey);
    }

    c.actionPanel->AnimPanelUp();
    // After a move or a restart the passage is still current; a lookup in a long story is a cache miss or
    // two.
    if (!c.levelsData->currentLevel.SameNode(c.level.node)) {
        (void)c.levelsData->SetLevel(c.currentLevel);
    }
    ChapterAndReview(c);
    c.SaveLevel();
}

void PassageTransition::ChapterAndReview(NewMainViewController& c) {
    // A saved index outside the table (a damaged file) completes no chapter rather than failing every move.
    if (c.timersCount >= 0 && static_cast<std::size_t>(c.timersCount) < chapterScenes.size() &&
        c.scenes == chapterScenes[static_cast<std::size_t>(c.timersCount)]) {
        if (Analytics::instance) {
            Analytics::instance->ChapterCompletion(c.currentLevel);
        }
        ++c.statistics->chapter_completed;
    }
    ++c.scenesCount;
    if (c.scenesCount >= reviewScenesCount && !c.isReview) {
        SaveLoader::AddToSavedData("review", Value(true));
        c.isReview = true;
        if (Review::instance) {
            Review::instance->StartReviewInfo();
        }
    }
}

Engine::Task<> PassageTransition::Resume(NewMainViewController& c) {
    if (auto resolved = c.GetLevel(c.currentLevel); !resolved) {
        throw std::runtime_error(resolved.ErrorMessage());
    }
    SaveLoader::TryGetFromSavedData("background", c.backgroundName);
    co_await c.SettingBackground(c.GetBackgroundKey(c.backgroundName));

    c.startPanel->SetActive(false);
    std::string savedCharacter;
    SaveLoader::TryGetFromSavedData("character", savedCharacter);
    co_await c.SettingCharacter(c.GetCharacterKey(savedCharacter));

    c.SetMainText();
    c.SetNameText();
    c.SetCells();
    co_await Engine::NextFrame{};

    c.actionPanel->SetHeigth();
    c.characterNamePanel->SetWidth();
    c.actionPanel->AnimPanelUp();
    for (const PlayerValues::Row& row : PlayerValues::table) {
        // Adding 0 brings a saved value back within its bounds; the value is shown either way.
        (void)c.Add(row, 0);
        c.ShowValue(row);
    }
}

}  // namespace Game
