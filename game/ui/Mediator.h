#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Label.h"
#include "game/ui/SelectableCharacters.h"

namespace Game {

class CharacterSelectionView;
class Screenplay;

// The game scene's hub between the controller and the screen: it writes the player's values to every label
// that shows them, in list order, and opens the game's screens.
class Mediator : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Label>> moneyText;
    std::vector<Engine::Ref<Engine::Label>> diamondsText;
    std::vector<Engine::Ref<Engine::Label>> subscribersText;
    std::vector<Engine::Ref<Engine::Label>> ratingText;
    std::vector<Engine::Ref<Engine::Label>> audienceText;
    std::vector<Engine::Ref<Engine::Label>> levelCountText;
    // The labels of the values the HUD shows beyond those above, by the value's store key.
    std::map<std::string, std::vector<Engine::Ref<Engine::Label>>, std::less<>> valueTexts;
    // The value lists of the HUD in display order, each under the name a scripted run reports it by; the
    // HUD's layout fills it. The lists are this mediator's own.
    struct ShownValue {
        std::string name;
        const std::vector<Engine::Ref<Engine::Label>>* labels;
    };
    std::vector<ShownValue> shownValues;
    // The labels of a value by its store key: the named lists above, else those of `valueTexts`.
    std::vector<Engine::Ref<Engine::Label>>& LabelsOf(std::string_view key);
    // Shown at the very first launch.
    Engine::Ref<Engine::Object> firstLaunchPanel;
    Engine::Ref<Screenplay> screenplay;
    // The character selection screen, opened when play needs a chosen character first.
    Engine::Ref<CharacterSelectionView> characterSelectionView;
    Engine::Ref<Engine::Object> mainMenu;

    // What the mediator asks of the story, handed over by the scene controller when the scene is wired.
    struct Story {
        // Becomes the story's mediator and starts play.
        std::function<void(Mediator&)> start;
        // Moves the story to the named passage; "Start" begins a new play-through.
        std::function<void(const std::string&)> moveTo;
        // Records the remote switch "select_character" in the play statistics.
        std::function<void(bool)> recordCharacterChoice;
        // The passage the story is on, and whether a move or a resume is still bringing it in.
        std::function<std::string()> currentPassage;
        std::function<bool()> passageComing;
        // Hands over the pictures the player may choose, for the passages that show "you".
        std::function<void(SelectableCharacters)> setSelectableCharacters;
    };
    Story story;

    static constexpr std::string_view termsUrlSetting = "terms_url";
    static constexpr std::string_view privacyUrlSetting = "privacy_url";

    // Starts the character selection set-up (its model, handed to the view once its pictures are in) without
    // waiting for it, becomes the controller's mediator and starts play.
    void Init();
    // A new play-through from "Start".
    void Restart();

    // "$" and the short money format: 1500 shows "$2K".
    void SetMoney(float value);
    void SetDiamonds(const std::string& text);
    void SetSubscribers(const std::string& text);
    // The text, then the colour the controller chose for it.
    void SetRating(const std::string& text, Engine::Color color);
    void SetAudience(const std::string& text);
    // "Level " and the text.
    void SetLevelCount(const std::string& text);
    // The text of a value shown as it is, on the labels of its store key (LabelsOf).
    void SetValue(std::string_view key, const std::string& text);
    void OpenFirstLaunchPanel();
    void OpenCharacterSelection();
    void OpenMenuAnalytic();
    void OpenTerms();
    void OpenPrivacy();
    void OpenScreenplay(const std::string& link, const std::string& info_link);
    // Clears the first launch, then opens the character selection or begins the play-through.
    void OnAgreeButtonClicked();
    void OnTryAgainButtonClicked();

private:
    Engine::Task<> CharacterSelectionSetUp();
    void OpenPage(std::string_view setting);
};

}  // namespace Game
