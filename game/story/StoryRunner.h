#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/core/Ref.h"
#include "engine/text/CompositeFormat.h"
#include "game/persistence/Statistics.h"
#include "game/story/LevelsData.h"
#include "game/story/PlayerValues.h"
#include "game/story/ResolvedPassage.h"

namespace Game {

// The story without a screen: the current passage, the player's values and the play counters, and the steps
// of a move that change them and the saved-data store. The scene controller is one and puts each step on the
// screen; a walk through the story without a screen runs the same steps one after the other.
//
// A move is Charge (or BeginRestart for "Start"), then, when it was not refused, BeginEntering, ApplyScores,
// ResolveChoices and FinishEntering, in that order: the controller's transition runs its animations between
// them.
class StoryRunner : public PlayerValues {
public:
    StoryRunner();
    virtual ~StoryRunner();

    // The passage store; set in the boot scene.
    Engine::Ref<LevelsData> levelsData;
    std::unique_ptr<Statistics> statistics;
    // The current passage, resolved; empty until the first resolution.
    ResolvedPassage level;
    std::string currentLevel;
    std::int32_t scenesCount = 0;  // this run only; drives the review prompt
    bool isReview = false;

    // Resolves the named passage against the saved values and makes the result `level`. A name the story
    // lacks is a failed result, and `level` keeps the previous passage.
    Engine::Result<void> GetLevel(std::string_view levelName);
    // Resolves the passage and applies its money and diamonds; a moved passage becomes current. A passage the
    // story lacks, or one with a whole number that is not one, is logged and is a failed result; a refusal
    // for money or diamonds is an outcome, with `level` holding the refused passage.
    Engine::Result<Outcome> Charge(const std::string& levelName);
    // A new play-through from "Start" with the start money of StoryVersion(): the passage as written becomes
    // `level` and is saved with the values as they are, then the values start again. False, logged and
    // nothing changed, when the story has no "Start".
    bool BeginRestart();
    // The start of entering `level`: counts the scene, reports an ending, saves.
    void BeginEntering();
    // The passage's score values; money and diamonds were charged by the move.
    void ApplyScores();
    // The choices of `level` against the values that entering it has saved.
    void ResolveChoices();
    // The end of entering: the passage is current again, the chapter and review accounting, and a save.
    void FinishEntering();
    // Enters `level` with the four steps above at once, as a story without a screen does after a move.
    void Enter();
    // The passage text with its placeholders "{0}", "{1}", ... filled from `level`.
    Engine::CompositeFormatResult MainText() const;

    // Writes the passage's text values and the player's values to the store (memory only).
    void SaveLevel();
    // Adds `count` to the row's value within its bounds and shows it; false when the bound refuses.
    bool AddValue(const Row& row, std::int32_t count);
    // Shows the row's value; without a screen nothing shows it.
    virtual void ShowValue(const Row& row);
    // The remote value "story_version", which sets the start money; without remote values, none.
    virtual std::string StoryVersion() const;
};

}  // namespace Game
