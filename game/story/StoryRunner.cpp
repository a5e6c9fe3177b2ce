/*
 * Moves the player from passage to passage and keeps `level`, `currentLevel`, the player's values
 * and the saved-data store in step. Charge resolves the target against the store and applies its
 * price, while BeginRestart goes to the start passage without one. The entering steps then save
 * the passage's texts, pick its choices from that store and, once the scores are added, save
 * again. Conditions are tested on the store and not on the members, so a value counts for them
 * only after a save. `levelsData` and `statistics` must be set before a move.
 */
#include "game/story/StoryRunner.h"

#include <array>

#include "engine/base/Log.h"
#include "game/persistence/SaveLoader.h"
#include "game/services/Analytics.h"
#include "game/services/Review.h"
#include "game/story/PassageResolver.h"
#include "game/story/PassageRoles.h"

namespace Game {
namespace {

// Scene counts that complete the chapter, by `timersCount`.
constexpr std::array<std::int32_t, 3> chapterScenes{30, 22, 16};
// `scenesCount` moves twice per passage entered, so 15 is reached at the end of the eighth one.
constexpr std::int32_t reviewScenesCount = 15;

// The money a new game starts with, by story version.
std::int32_t StartMoney(const std::string& storyVersion) {
    return storyVersion == "new" ? 700000 : 500000;
}

}  // namespace

StoryRunner::StoryRunner() = default;
StoryRunner::~StoryRunner() = default;

Engine::Result<void> StoryRunner::GetLevel(std::string_view levelName) {
    auto passage = levelsData->GetLevel(levelName);
    if (!passage) {
        return passage.Failure();
    }
    // Blocks are chosen by what the store holds at this moment, so the texts of the passage being
    // left must already be saved.
    level = PassageResolver::Resolve(passage.Value(), *SaveLoader::GetFromSavedData());
    Engine::Log::Info(level.Name());
    return {};
}

Engine::Result<PlayerValues::Outcome> StoryRunner::Charge(const std::string& levelName) {
    if (auto resolved = GetLevel(levelName); !resolved) {
        Engine::Log::Error(resolved.ErrorMessage());
        return resolved.Failure();
    }
    // The flag is false exactly when the resolution recorded a text that is no whole number; the
    // first case relies on that when it reads the key and the text.
    const Outcome outcome = Move(level.changes, !level.notWholeNumber);
    switch (outcome) {
        case Outcome::RefusedForNotWholeNumber: {
            std::string message = "The passage \"" + levelName + "\" has \"" + level.notWholeNumber->key +
                                  "\" = \"" + level.notWholeNumber->text +
                                  "\", which is not a 32-bit whole number; the move is refused";
            Engine::Log::Error(message);
            return Engine::Error{std::move(message)};
        }
        case Outcome::RefusedForMoney:
            if (Analytics::instance) {
                Analytics::instance->NotEnoughCoins(levelName);
            }
            ++statistics->not_enough_money;
            break;
        // The money is charged first and stays charged when the diamonds are then refused, which
        // PlayStep::Charge counts on too.
        case Outcome::RefusedForDiamonds:
            if (Analytics::instance) {
                Analytics::instance->NoEnoughDiamonds(levelName);
            }
            ++statistics->not_enough_diamonds;
            break;
        case Outcome::Moved:
            currentLevel = levelName;
            (void)levelsData->SetLevel(levelName);  // resolved above, so the store has it
            break;
    }
    return outcome;
}

bool StoryRunner::BeginRestart() {
    if (auto start = levelsData->SetLevel(startPassage); !start) {
        Engine::Log::Error(start.ErrorMessage());
        return false;
    }
    const std::int32_t startMoney = StartMoney(StoryVersion());
    currentLevel = startPassage;
    // The passage as written: a restart applies no blocks and adds no default text.
    level = PassageResolver::Plain(levelsData->GetCurrentLevel().Value());
    SaveLevel();
    Reset();
    // A count of 0 leaves a value as Reset made it and just shows it.
    for (const Row& row : table) {
        if (!row.keptByRestart) {
            AddValue(row, row.field == &PlayerValues::money ? startMoney : 0);
        }
    }
    return true;
}

void StoryRunner::BeginEntering() {
    ++statistics->levels_completed;
    ++scenesCount;
    ++scenes;
    if (IsEndingPassage(currentLevel) && Analytics::instance) {
        Analytics::instance->GameCompletion();
    }
    // This save puts the passage's texts in the store before ResolveChoices tests it. Without it
    // the choices would be picked by the values from before the passage.
    SaveLevel();
}

void StoryRunner::ApplyScores() {
    // `level.changes` runs parallel to `table`. An empty entry is no change, and a change that the
    // bound refuses is dropped while the rest still apply.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i].charged && level.changes[i]) {
            AddValue(table[i], *level.changes[i]);
        }
    }
}

void StoryRunner::ResolveChoices() {
    level.choices = PassageResolver::Choices(level.node, *SaveLoader::GetFromSavedData());
    level.choices.passage = currentLevel;
}

void StoryRunner::FinishEntering() {
    // After a move or a restart the passage is still current; a lookup in a long story is a cache miss or
    // two.
    if (!levelsData->currentLevel.SameNode(level.node)) {
        (void)levelsData->SetLevel(currentLevel);
    }
    // A saved index outside the table (a damaged file) completes no chapter rather than failing every move.
    if (timersCount >= 0 && static_cast<std::size_t>(timersCount) < chapterScenes.size() &&
        scenes == chapterScenes[static_cast<std::size_t>(timersCount)]) {
        // `scenes` must equal the count exactly, so later scenes do not complete the same chapter
        // again: with a `timersCount` of 0 this is scene 30.
        if (Analytics::instance) {
            Analytics::instance->ChapterCompletion(currentLevel);
        }
        ++statistics->chapter_completed;
    }
    ++scenesCount;
    // The test runs only at the end of a passage, where a count from 0 is even: seven passages
    // give 14, and the eighth goes through 15 to 16. A test for equality with 15 would miss it.
    if (scenesCount >= reviewScenesCount && !isReview) {
        SaveLoader::AddToSavedData("review", Value(true));
        isReview = true;
        if (Review::instance) {
            Review::instance->StartReviewInfo();
        }
    }
    SaveLevel();
}

void StoryRunner::Enter() {
    BeginEntering();
    ResolveChoices();
    ApplyScores();
    FinishEntering();
}

Engine::CompositeFormatResult StoryRunner::MainText() const {
    return Engine::FormatComposite(level.Text(), level.placeholders);
}

void StoryRunner::SaveLevel() {
    for (const auto& [key, value] : level.values) {
        SaveLoader::AddToSavedData(key, value);
    }
    Save([](std::string_view key, std::int32_t value) { SaveLoader::AddToSavedData(key, Value(value)); });
}

bool StoryRunner::AddValue(const Row& row, std::int32_t count) {
    if (!Add(row, count)) {
        return false;
    }
    ShowValue(row);
    return true;
}

void StoryRunner::ShowValue(const Row& /*row*/) {}

std::string StoryRunner::StoryVersion() const {
    return {};
}

}  // namespace Game
