/*
 * Fans each player value out to the list of labels that show it and turns button presses into
 * story moves or opened screens. What it asks of the story goes through the callbacks in `story`,
 * which must be wired before Init, since Init starts play through them. Init, Restart and the
 * agree button skip an empty callback. Both end-of-panel buttons meet in Restart and
 * OpenCharacterSelection, and the remote switch decides which of the two follows an agreement.
 */
#include "game/ui/Mediator.h"

#include "engine/app/Settings.h"
#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/services/UrlOpener.h"
#include "game/choices/Screenplay.h"
#include "game/choices/StringExtensions.h"
#include "game/persistence/SaveLoader.h"
#include "game/services/Analytics.h"
#include "game/services/FirebaseAdapter.h"
#include "game/ui/CharacterSelectionView.h"
#include "game/ui/CharacterSelectionViewModel.h"

namespace Game {
namespace {

// An empty list writes nothing, so a value that has no label on the screen can still be set.
void SetTexts(const std::vector<Engine::Ref<Engine::Label>>& labels, const std::string& text) {
    for (const Engine::Ref<Engine::Label>& label : labels) {
        label->text = text;
    }
}

}  // namespace

void Mediator::SetMoney(float value) {
    SetTexts(moneyText, "$" + StringExtensions::ToMBT(value));
}

void Mediator::SetDiamonds(const std::string& text) {
    SetTexts(diamondsText, text);
}

void Mediator::SetSubscribers(const std::string& text) {
    SetTexts(subscribersText, text);
}

// Has its own loop because the colour changes with the text; SetValue with "rating" reaches the
// same labels but leaves their colour as it was.
void Mediator::SetRating(const std::string& text, Engine::Color color) {
    for (const Engine::Ref<Engine::Label>& label : ratingText) {
        label->text = text;
        label->color = color;
    }
}

void Mediator::SetAudience(const std::string& text) {
    SetTexts(audienceText, text);
}

void Mediator::SetLevelCount(const std::string& text) {
    SetTexts(levelCountText, "Level " + text);
}

void Mediator::SetValue(std::string_view key, const std::string& text) {
    SetTexts(LabelsOf(key), text);
}

// The six named keys are tried first, so an entry under "money" in `valueTexts` is not reached
// from here. The reference stays valid when other keys are added later, as map entries do not
// move.
std::vector<Engine::Ref<Engine::Label>>& Mediator::LabelsOf(std::string_view key) {
    const std::pair<std::string_view, std::vector<Engine::Ref<Engine::Label>> Mediator::*> named[] = {
        {"money", &Mediator::moneyText},
        {"diamonds", &Mediator::diamondsText},
        {"subscribers", &Mediator::subscribersText},
        {"rating", &Mediator::ratingText},
        {"audience", &Mediator::audienceText},
        {"levelCount", &Mediator::levelCountText},
    };
    for (const auto& [name, list] : named) {
        if (name == key) {
            return this->*list;
        }
    }
    auto found = valueTexts.find(key);
    if (found == valueTexts.end()) {
        // An unknown key gets an empty list that stays in the map, so a caller can add labels to
        // it through the returned reference.
        found = valueTexts.emplace(std::string(key), std::vector<Engine::Ref<Engine::Label>>()).first;
    }
    return found->second;
}

void Mediator::OpenFirstLaunchPanel() {
    firstLaunchPanel->SetActive(true);
}

void Mediator::OpenCharacterSelection() {
    characterSelectionView->Open();
}

void Mediator::Init() {
    StartCoroutine(CharacterSelectionSetUp());
    if (story.start) {
        story.start(*this);
    }
}

Engine::Task<> Mediator::CharacterSelectionSetUp() {
    // The coroutine owns the model across the wait and then gives it up to the view.
    auto model =
        std::make_unique<CharacterSelectionViewModel>(*characterSelectionView, mainMenu.Get(), *this);
    co_await model->InitializeAsync();
    characterSelectionView->Initialize(std::move(model));
}

void Mediator::Restart() {
    if (story.moveTo) {
        story.moveTo("Start");
    }
}

void Mediator::OpenMenuAnalytic() {
    Analytics::instance->MainMenu();
}

void Mediator::OpenTerms() {
    OpenPage(termsUrlSetting);
}

void Mediator::OpenPrivacy() {
    OpenPage(privacyUrlSetting);
}

// A page that fails to open only leaves a warning naming the setting; play goes on.
void Mediator::OpenPage(std::string_view setting) {
    const std::string url = Context().GetSettings().Get(setting);
    if (auto opened = Context().Urls().Open(url); !opened.Ok()) {
        Engine::Log::Warning("The page of the setting \"{}\" was not opened: {}", setting,
                             opened.ErrorMessage());
    }
}

void Mediator::OpenScreenplay(const std::string& link, const std::string& info_link) {
    // The preview's Pick takes the choice through the story, as a choice button's does.
    screenplay->take = std::make_shared<const ISetLink::Take>(story.moveTo);
    screenplay->Open(link, info_link);
}

void Mediator::OnAgreeButtonClicked() {
    // Until the player agrees, every launch shows the first-launch panel again.
    SaveLoader::AddToSavedData("LaunchFirstTime", Value(false));
    bool selectCharacter = FirebaseAdapter::GetValue("select_character").BooleanValue();
    Engine::Log::Info(std::string("select_character : ") + (selectCharacter ? "True" : "False"));
    // Recorded for either value of the switch, before the branch acts on it.
    if (story.recordCharacterChoice) {
        story.recordCharacterChoice(selectCharacter);
    }
    if (selectCharacter) {
        OpenCharacterSelection();
    } else {
        Restart();
    }
}

// Opens the selection whatever the remote switch says, unlike the agree button. The saved "you"
// names the chosen character, so the former choice is overwritten before the screen opens.
void Mediator::OnTryAgainButtonClicked() {
    Restart();
    SaveLoader::AddToSavedData("you", Value(std::string()));
    OpenCharacterSelection();
}

}  // namespace Game
