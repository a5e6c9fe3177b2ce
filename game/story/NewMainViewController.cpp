/*
 * Puts the steps of the story on the screen and carries the player's progress from launch to saved
 * file. Connect must come first, then Init, which restores the saved state, then InitGame, which
 * decides how play begins. A move goes through SetLevel: it is charged, the new balances are
 * shown, and a transition is started whose handle, `transition_`, blocks further moves until it
 * ends. Screen work is handed to PassageScreen, PassageTransition and HudFeed, which are given
 * this controller or its values.
 */
#include "game/story/NewMainViewController.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/input/PointerInput.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/choices/ISetLink.h"
#include "game/persistence/Statistics.h"
#include "game/presentation/AnimationsManager.h"
#include "game/services/Analytics.h"
#include "game/services/FirebaseAdapter.h"
#include "game/story/CharacterFamilies.h"
#include "game/story/HudFeed.h"
#include "game/story/PassageRoles.h"
#include "game/story/PassageScreen.h"
#include "game/story/PassageTransition.h"
#include "game/story/StoryHooks.h"
#include "game/story/WholeNumber.h"
#include "game/ui/Mediator.h"

namespace Game {
namespace {

// Saved once the first launch's diamonds have been given.
constexpr std::string_view firstLaunchDiamondsKey = "first_launch_diamonds";

// The lookup's answer is dropped, so callers do not distinguish an absent key from an empty text;
// InitGame simply tests for emptiness.
std::string SavedText(std::string_view key) {
    std::string text;
    SaveLoader::TryGetFromSavedData(key, text);
    return text;
}

}  // namespace

NewMainViewController::NewMainViewController() = default;
NewMainViewController::~NewMainViewController() = default;

void NewMainViewController::Awake() {
    ClaimInstance(*this, true);
}

// InitGame uses `startPanel` and `mediator` without testing them, so the views have to be
// connected before it runs.
void NewMainViewController::Connect(const GameSceneViews& views) {
    mediator = views.mediator;
    actionPanel = views.actionPanel;
    characterNamePanel = views.characterNamePanel;
    character = views.character;
    background = views.background;
    mainText = views.mainText;
    nameText = views.nameText;
    sceneActions = views.sceneActions;
    screenplay = views.screenplay;
    startPanel = views.startPanel;
}

void NewMainViewController::Init() {
    const std::string savedName = SavedText("name");
    savedLevelMissing = false;
    if (auto resumed = levelsData->SetLevel(savedName); !resumed) {
        // The story changed since the save; resuming there is impossible, so play begins again.
        savedLevelMissing = true;
        Engine::Log::Warning("The saved passage \"{}\" is not in the story; play begins anew at \"Start\"",
                             savedName);
    }
    statistics = std::make_unique<Statistics>();
    statistics->Load();
    // Set even when the passage is missing from the story; `savedLevelMissing`, not this name,
    // tells InitGame that it cannot resume.
    currentLevel = savedName;
    backgroundName = SavedText("background");
    characterName = SavedText("character");
    // The cast limits the assignment to the PlayerValues part of this object, so the views, the
    // passage name and the statistics set above stay as they are.
    static_cast<PlayerValues&>(*this) = PlayerValues::Load(*SaveLoader::GetFromSavedData());
    scenesCount = 0;
    // Made once and shared: SetCells hands this same pointer to each choice list, so Init has to
    // run before choices are shown.
    takeChoice_ = std::make_shared<const ISetLink::Take>(StoryHooks::Take(*this));
    StoryHooks::Wire(*this);
}

void NewMainViewController::SetSelectableCharacters(SelectableCharacters allCharacters) {
    _selectableCharacters = std::make_unique<SelectableCharacters>(std::move(allCharacters));
}

// The ways to begin are tried in a fixed order: first launch, character selection, a new
// play-through when the saved passage is gone, then the resume. A player who lacks both a
// character and a valid passage therefore chooses the character first. Init must have run, since
// `statistics` is used here.
void NewMainViewController::InitGame() {
    // Cleared first, so calling this again does not list a choice list twice and give it its
    // choices twice.
    setLinks.clear();
    for (Engine::Component* component : Context().FindObjectsOfType<Engine::Component>(true)) {
        if (dynamic_cast<ISetLink*>(component) != nullptr) {
            setLinks.emplace_back(component);
        }
    }
    if (Analytics::instance) {
        Analytics::instance->MainVC();
    }
    isReview = false;
    SaveLoader::TryGetFromSavedData("review", isReview);
    bool selectCharacter = FirebaseAdapter::GetValue("select_character").BooleanValue();
    Engine::Log::Info(std::string("select_character : ") + (selectCharacter ? "True" : "False"));
    statistics->character_choice = selectCharacter;
    const bool characterChosen = !SavedText("you").empty();

    bool launchFirstTime = false;
    if (SaveLoader::TryGetFromSavedData("LaunchFirstTime", launchFirstTime) && launchFirstTime) {
        startPanel->SetActive(false);
        FirstStart();
        return;
    }
    // The remote switch alone is not enough: a player with a saved "you" goes on without choosing
    // again.
    if (selectCharacter && !characterChosen) {
        startPanel->SetActive(false);
        mediator->OpenCharacterSelection();
        return;
    }
    if (savedLevelMissing) {
        // The saved passage is not in this story (its version changed): a new play-through begins.
        startPanel->SetActive(false);
        // SetLevel hands the start passage to Restart, so nothing is charged for beginning anew.
        SetLevel(std::string(startPassage));
        return;
    }
    tapsHurry_ = false;
    transition_ = PassageTransition::Start(*this, LoadLevel());
}

void NewMainViewController::FirstStart() {
    bool launchFirstTime = false;
    // The flag must be both present and true; a save without it gets neither panel nor gift.
    if (!SaveLoader::TryGetFromSavedData("LaunchFirstTime", launchFirstTime) || !launchFirstTime) {
        return;
    }
    // The panel comes back at every launch until the player agrees, but its gift is given once.
    bool given = false;
    SaveLoader::TryGetFromSavedData(firstLaunchDiamondsKey, given);
    // Adding 0 is not idle: the adders also show the value, so a later launch puts the current
    // diamonds on the display without giving more.
    AddDiamonds(given ? 0 : firstLaunchDiamonds);
    mediator->OpenFirstLaunchPanel();
    // The diamonds go into the store with their mark, so quitting before the first move keeps them once.
    SaveLoader::AddToSavedData(RowOf(&PlayerValues::diamonds).storeKey, Value(diamonds));
    SaveLoader::AddToSavedData(firstLaunchDiamondsKey, Value(true));
}

Engine::Task<> NewMainViewController::LoadLevel() {
    return PassageTransition::Resume(*this);
}

// Uses the resume transition, not the entering one that StartTransition runs, so the passage does
// not count as a move.
void NewMainViewController::ShowPassageAgain() {
    if (TransitionRunning()) {
        return;
    }
    tapsHurry_ = false;
    transition_ = PassageTransition::Start(*this, LoadLevel());
}

void NewMainViewController::Restart() {
    if (BeginRestart()) {
        StartTransition();
    }
}

// True means the request was taken up as a restart or a paid move; false means it was ignored,
// failed or was refused. Callers must not assume that the passage changed after false.
bool NewMainViewController::SetLevel(const std::string& levelName) {
    // A second tap while a passage is still coming in must not charge or move twice.
    if (TransitionRunning()) {
        Engine::Log::Info("The move to \"" + levelName +
                          "\" was ignored: the passage transition is still running");
        return false;
    }
    // Tested before Charge, so going to the start passage bypasses the price check altogether.
    if (levelName == startPassage) {
        Restart();
        return true;
    }
    // Two kinds of failure are kept apart: a failed result ends the move here with nothing shown,
    // while a shortage is a successful result whose Outcome the two calls below examine.
    const auto outcome = Charge(levelName);
    if (!outcome) {
        return false;
    }
    // The money was charged before the diamonds were tested, so a refusal for diamonds shows it too.
    if (!TrySetMoney(levelName, outcome.Value()) || !TrySetDiamonds(levelName, outcome.Value())) {
        return false;
    }
    StartTransition();
    return true;
}

// Stops for a shortage of money alone. With RefusedForDiamonds it still shows the money and
// returns true, and TrySetDiamonds then ends the move.
bool NewMainViewController::TrySetMoney(const std::string& /*levelName*/, Outcome outcome) {
    if (outcome == Outcome::RefusedForMoney) {
        return false;
    }
    ShowValue(RowOf(&PlayerValues::money));
    // Read from `level`, so this belongs after Charge. A change of +500 plays the animation; -500,
    // 0 or no money entry does not.
    if (level.changes[IndexOf(&PlayerValues::money)].value_or(0) > 0) {
        AnimationsManager::Instance(Context()).Play("PlusMoney");
    }
    return true;
}

bool NewMainViewController::TrySetDiamonds(const std::string& /*levelName*/, Outcome outcome) {
    if (outcome == Outcome::RefusedForDiamonds) {
        return false;
    }
    ShowValue(RowOf(&PlayerValues::diamonds));
    return true;
}

// Read afresh at each call, whereas LevelsData::Init reads the same key once to choose its
// document; a remote value that changes in between shows up here first.
std::string NewMainViewController::StoryVersion() const {
    return FirebaseAdapter::GetValue("story_version").StringValue();
}

// Runs the entering transition without going through Charge or the test for a running transition,
// unlike SetLevel.
void NewMainViewController::SetSameLevel() {
    StartTransition();
}

bool NewMainViewController::TransitionRunning() const {
    return transition_.IsRunning();
}

// Shared by moves, restarts and SetSameLevel. `tapsHurry_` is cleared each time, because a flag
// left over from the previous transition would let the very tap that asked for this one hurry it.
void NewMainViewController::StartTransition() {
    tapsHurry_ = false;
    transition_ = PassageTransition::Start(*this, PassageTransition::Enter(*this));
}

void NewMainViewController::Update(const Engine::FrameTime& /*time*/) {
    // With no transition running, taps are left alone and `tapsHurry_` keeps its value until the
    // next start clears it.
    if (!transition_.IsRunning()) {
        return;
    }
    // The tap that asked for the move may end in the frame the transition starts; taps count from the
    // frame after it was first seen running.
    if (!tapsHurry_) {
        tapsHurry_ = true;
    } else if (Context().Pointer().PressedThisFrame()) {
        PassageTransition::Hurry(transition_);
    }
}

// The six adders differ in the row they pass, and AddValue does the work for all of them. Money
// and diamonds return its answer; the other four drop it.
bool NewMainViewController::AddMoney(std::int32_t count) {
    return AddValue(RowOf(&PlayerValues::money), count);
}

bool NewMainViewController::AddDiamonds(std::int32_t count) {
    return AddValue(RowOf(&PlayerValues::diamonds), count);
}

void NewMainViewController::AddAudience(std::int32_t count) {
    AddValue(RowOf(&PlayerValues::audience), count);
}

void NewMainViewController::AddSubscribers(std::int32_t count) {
    AddValue(RowOf(&PlayerValues::subscribers), count);
}

void NewMainViewController::AddRating(std::int32_t count) {
    AddValue(RowOf(&PlayerValues::rating), count);
}

void NewMainViewController::AddLevelCount(std::int32_t count) {
    AddValue(RowOf(&PlayerValues::levelCount), count);
}

// The row holds a pointer to a member, so one method serves every value: the row of `money` reads
// this object's `money`. The value must be updated before the call, since it is read here.
void NewMainViewController::ShowValue(const Row& row) {
    HudFeed::Show(*mediator, row, this->*row.field);
}

void NewMainViewController::SetMainText() {
    PassageScreen::SetMainText(*this);
}

void NewMainViewController::SetNameText() {
    PassageScreen::SetNameText(*this);
}

void NewMainViewController::SetCells() {
    if (setLinks.empty()) {
        return;  // no list shows the choices
    }
    // After the passage's own values have been saved, so that its blocks see them.
    ResolveChoices();
    // InitGame kept just the components that implement ISetLink, so this cast succeeds for them. A
    // component added to `setLinks` by other means without that interface would make it throw
    // std::bad_cast.
    for (const Engine::Ref<Engine::Component>& component : setLinks) {
        dynamic_cast<ISetLink&>(*component).SetLink(level.choices, takeChoice_);
    }
}

// The passage's own background serves as the fallback, so the answer depends on which passage
// `level` holds at the time of the call.
std::string NewMainViewController::GetBackgroundKey(std::string backgroundKey) const {
    return PassageScreen::PictureKey(std::move(backgroundKey), level.Background(), "background");
}

std::string NewMainViewController::GetCharacterKey(std::string characterKey) const {
    return PassageScreen::PictureKey(std::move(characterKey), level.Character(), "character");
}

Engine::Task<> NewMainViewController::SettingBackground(std::string backgroundKey) {
    return PassageScreen::SettingBackground(*this, std::move(backgroundKey));
}

Engine::Task<> NewMainViewController::SettingCharacter(std::string characterKey) {
    return PassageScreen::SettingCharacter(*this, std::move(characterKey));
}

bool NewMainViewController::IsKailyCharacter(std::string_view characterName) {
    return CharacterFamilies::IsKaily(characterName);
}

bool NewMainViewController::IsAnnCharacter(std::string_view characterName) {
    return CharacterFamilies::IsAnn(characterName);
}

bool NewMainViewController::IsCatherineCharacter(std::string_view characterName) {
    return CharacterFamilies::IsCatherine(characterName);
}

bool NewMainViewController::IsWilliamCharacter(std::string_view characterName) {
    return CharacterFamilies::IsWilliam(characterName);
}

// Coming back from a pause changes nothing that needs saving, so only the way into it writes the
// file.
void NewMainViewController::OnApplicationPause(bool paused) {
    if (paused) {
        SaveProgress();
    }
}

void NewMainViewController::OnApplicationQuit() {
    SaveProgress();
}

// Either pointer may still be null when a pause or quit comes early: `statistics` is made by Init
// and `saveLoader` is handed over at boot. Each is tested by itself, so one being absent does not
// hold back the other.
void NewMainViewController::SaveToFile() {
    if (statistics) {
        statistics->Save();
    }
    if (saveLoader) {
        (void)saveLoader->Save();  // a failed save is logged by the loader and keeps the previous file
    }
}

void NewMainViewController::SaveProgress() {
    SaveToFile();
    // The user properties are taken from the statistics, so both must exist; the file is written
    // whether or not analytics is there.
    if (Analytics::instance && statistics) {
        Analytics::instance->SetUserProperties(*statistics);
    }
}

// The debug additions check nothing; they saturate only because a wrapped integer is undefined here.
void NewMainViewController::StartDebug() {
    money = SaturatingAdd(money, 100000000);
    ShowValue(RowOf(&PlayerValues::money));
    diamonds = SaturatingAdd(diamonds, 100000);
    ShowValue(RowOf(&PlayerValues::diamonds));
    StartCoroutine(GameDebug());
}

// Tours the story in document order through ordinary moves, which is why StartDebug first fills up
// money and diamonds. The index and the size are looked up again on each round, since the passages
// may be replaced while this waits.
Engine::Task<> NewMainViewController::GameDebug() {
    for (std::size_t index = 0; index < levelsData->levels.Size(); ++index) {
        currentLevel = levelsData->levels.At(index).first;
        SetLevel(currentLevel);
        // Each move waits for the one before it to come in, since moves during a transition are ignored.
        co_await transition_;
        // A refused move starts no transition, so this pause also spaces out attempts that were
        // turned down.
        co_await Engine::WaitForSeconds{0.2};
    }
}

// An ordinary move despite its name: it is charged, can be refused, and is ignored while a
// transition runs.
void NewMainViewController::DebugSetLevel(const std::string& levelName) {
    SetLevel(levelName);
}

// Adds directly instead of through AddValue. From 2147000000 the sum would be 2148000000, which is
// past the 32-bit limit, so money stops at 2147483647.
void NewMainViewController::AddMoney_1000000() {
    money = SaturatingAdd(money, 1000000);
    ShowValue(RowOf(&PlayerValues::money));
}

void NewMainViewController::AddDiamonds_10000() {
    diamonds = SaturatingAdd(diamonds, 10000);
    // The direct addition above does not touch the display, so the new count has to be shown
    // explicitly.
    ShowValue(RowOf(&PlayerValues::diamonds));
}

}  // namespace Game
