#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/base/Result.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Label.h"
#include "game/choices/ISetLink.h"
#include "game/persistence/SaveLoader.h"
#include "game/persistence/Value.h"
#include "game/story/GameSceneViews.h"
#include "game/story/LevelsData.h"
#include "game/story/ResolvedPassage.h"
#include "game/story/StoryRunner.h"
#include "game/ui/SelectableCharacters.h"

namespace Game {

class ActionPanel;
class Background;
class Character;
class CharacterNamePanel;
class Mediator;
class SceneActions;
class Screenplay;

// The scene controller: owns the current passage and the player's values and drives what the player sees.
// It is created in the boot scene and survives the change to the game scene, whose wiring hands it the
// scene's components.
//
// The player's values (`money`, `diamonds`, ...), the passage it shows (the ResolvedPassage `level`) and the
// steps of a move that change them belong to the StoryRunner it is; the controller puts each step on the
// screen. The views
// get what they need from it when it is wired: the mediator its calls into the story, the choice lists their
// choices and where a taken choice goes, the stage whether the story is on "Start".
class NewMainViewController : public Engine::Component,
                              public Engine::SingleInstance<NewMainViewController>,
                              public StoryRunner {
public:
    using SelectableCharacters = Game::SelectableCharacters;

    NewMainViewController();
    ~NewMainViewController() override;

    // Restores the saved state once the game scene has handed over its components: the saved passage, the
    // player's values and the play statistics; then hands the views what they need from the story.
    void Init();
    void SetSelectableCharacters(SelectableCharacters allCharacters);

    // The entry of `level` under `key` when it holds a value of kind T (any value when T is Value);
    // otherwise T's default. Nothing is converted.
    template <SavedKind T>
    T TryGetLevelValue(std::string_view key) const;

    // The passage text with its placeholders "{0}", "{1}", ... filled from the entries "0", "1", ... of
    // `level`. A malformed placeholder or one without a value is logged with the passage's name and shown
    // as written.
    void SetMainText();
    // The speaker: "speaking_character" as it is, else the name of the "character" key, else "...".
    void SetNameText();
    // Resolves the choices of `level` against the saved values and hands them to every choice list, in order.
    void SetCells();
    // The picture key to load: the given one, or the passage's own when it is empty, replaced by the saved
    // value stored under it when there is one (one level deep).
    std::string GetBackgroundKey(std::string backgroundKey) const;
    std::string GetCharacterKey(std::string characterKey) const;
    // The picture keys of one person in several moods; a change within a family is a change of mood.
    static bool IsKailyCharacter(std::string_view characterName);
    static bool IsAnnCharacter(std::string_view characterName);
    static bool IsCatherineCharacter(std::string_view characterName);
    static bool IsWilliamCharacter(std::string_view characterName);
    // Load the picture (a failed load keeps the previous one) and wait for the stage to show it; an empty
    // key changes nothing.
    Engine::Task<> SettingBackground(std::string backgroundKey);
    Engine::Task<> SettingCharacter(std::string characterKey);

    // Takes the game scene's views into the fields that bear their names.
    void Connect(const GameSceneViews& views);
    // Set by the game scene's wiring through Connect; the controller owns none of these.
    Engine::Ref<Mediator> mediator;
    Engine::Ref<ActionPanel> actionPanel;
    Engine::Ref<CharacterNamePanel> characterNamePanel;
    Engine::Ref<Character> character;
    Engine::Ref<Background> background;
    Engine::Ref<Engine::Label> mainText;
    Engine::Ref<Engine::Label> nameText;
    Engine::Ref<SceneActions> sceneActions;
    Engine::Ref<Screenplay> screenplay;
    // The saved-data store's file operations, handed over by the boot sequence.
    std::shared_ptr<SaveLoader> saveLoader;
    Engine::Ref<Engine::Object> startPanel;

    std::shared_ptr<const Engine::Picture> backgroundSprite;
    std::shared_ptr<const Engine::Picture> characterSprite;
    std::string backgroundName;
    std::string characterName;
    // The choice lists: components that implement ISetLink.
    std::vector<Engine::Ref<Engine::Component>> setLinks;
    // The selectable character pictures by name; missing until character selection supplies them.
    std::unique_ptr<SelectableCharacters> _selectableCharacters;
    // Set by Init when the saved passage is not in the loaded story (its version changed since the save):
    // play then begins anew at "Start" instead of resuming.
    bool savedLevelMissing = false;

    // Start of play, once the mediator is set: the first-launch panel, character selection, or the resume of
    // the saved passage.
    void InitGame();
    // Staged resume of `currentLevel`: shows it without charging it, saving or counting a scene.
    Engine::Task<> LoadLevel();
    // Shows the current passage again as a resume does, charging nothing: for a story text read again while
    // playing. Does nothing while a passage is coming in.
    void ShowPassageAgain();
    // A new play-through from "Start"; a story without "Start" logs that and changes nothing.
    void Restart();

    // Moves to the passage: resolves it, charges its money and diamonds or refuses, and starts the
    // transition. "Start" restarts. A move asked for while a transition runs is ignored.
    bool SetLevel(const std::string& levelName);
    void SetSameLevel();
    bool TransitionRunning() const;
    // The two halves of a move's `outcome` on the screen: the money charged is shown ("PlusMoney" plays for a
    // payment) and then the diamonds. False when the move was refused for that currency (Charge has reported
    // and counted the shortage).
    bool TrySetMoney(const std::string& levelName, Outcome outcome);
    bool TrySetDiamonds(const std::string& levelName, Outcome outcome);
    // Each adds within its value's bounds and shows the value, also for `count` 0.
    bool AddMoney(std::int32_t count);
    bool AddDiamonds(std::int32_t count);
    void AddAudience(std::int32_t count);
    void AddSubscribers(std::int32_t count);
    void AddRating(std::int32_t count);
    void AddLevelCount(std::int32_t count);
    // Shows the row's value on the heads-up display.
    void ShowValue(const Row& row) override;
    // Read from the remote configuration.
    std::string StoryVersion() const override;
    // Writes the statistics and the store to the saved file: as each transition ends, so a crash loses at
    // most the passage being entered, and at pause and quit. A failure is logged and keeps the old file.
    void SaveToFile();

    // Debug controls only.
    void StartDebug();
    Engine::Task<> GameDebug();
    void DebugSetLevel(const std::string& levelName);
    void AddMoney_1000000();
    void AddDiamonds_10000();

protected:
    void Awake() override;
    // A tap anywhere while a passage comes in hurries the rest of its transition.
    void Update(const Engine::FrameTime& time) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The file, and analytics' user properties, whenever the application pauses or quits.
    void SaveProgress();
    void FirstStart();
    void StartTransition();

    Engine::SequenceHandle transition_;
    // Whether a tap hurries the running transition yet; not in the frame it starts.
    bool tapsHurry_ = false;
    // Where the choice lists send a taken choice; made by Init.
    ISetLink::SharedTake takeChoice_;
};

template <SavedKind T>
T NewMainViewController::TryGetLevelValue(std::string_view key) const {
    const Value* found = level.Find(key);
    if constexpr (std::is_same_v<T, Value>) {
        return found != nullptr ? *found : Value{};
    } else {
        const T* typed = found != nullptr ? std::get_if<T>(found) : nullptr;
        return typed != nullptr ? *typed : T{};
    }
}

}  // namespace Game
