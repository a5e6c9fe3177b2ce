// The controller's start of play, its moves from passage to passage, the passage transition and the value
// operations that keep the heads-up display in step.
#include <array>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/choices/ISetLink.h"
#include "game/persistence/SaveLoader.h"
#include "game/persistence/Statistics.h"
#include "game/presentation/ActionPanel.h"
#include "game/presentation/AnimationsManager.h"
#include "game/presentation/Character.h"
#include "game/presentation/CharacterNamePanel.h"
#include "game/services/Analytics.h"
#include "game/services/FirebaseAdapter.h"
#include "game/services/Review.h"
#include "game/story/NewMainViewController.h"
#include "game/story/PassageRoles.h"
#include "game/story/WholeNumber.h"
#include "game/ui/Mediator.h"

namespace Game {
namespace {

// Scene counts that complete the chapter, by `timersCount`.
constexpr std::array<std::int32_t, 3> chapterScenes{30, 22, 16};
// `scenesCount` moves twice per transition, so 15 is reached at the end of the eighth one.
constexpr std::int32_t reviewScenesCount = 15;
// Added once by FirstStart, on top of the diamonds already held.
constexpr std::int32_t firstLaunchDiamonds = 10;
// Restart gives this amount when the remote "story_version" is exactly "new", and the smaller one
// below for any other value.
constexpr std::int32_t startMoneyNew = 700000;
constexpr std::int32_t startMoneyOld = 500000;

// Rating colours picked by AddRating: red below 25, yellow from 25 to 49, green from 50.
const Engine::Color red{1, 0, 0, 1};
const Engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
const Engine::Color green{0, 1, 0, 1};

}  // namespace

// Chooses what the player sees first, in this order: the first-launch panel, the character
// selection, a new play-through when the saved passage is missing, or the saved passage. The first
// two return without starting a passage.
void NewMainViewController::InitGame() {
    // Emptied first so that a second call does not list the same components twice, which would
    // make SetCells call SetLink on them twice.
    setLinks.clear();
    for (Engine::Component* component : Context().FindObjectsOfType<Engine::Component>(true)) {
        if (dynamic_cast<ISetLink*>(component) != nullptr) {
            setLinks.emplace_back(component);
        }
    }
    if (Analytics::instance) {
        Analytics::instance->MainVC();
    }
    // PassageTransition stores "review" as true when it asks for a review, so a stored true keeps
    // the question from coming up again in later sessions.
    isReview = false;
    SaveLoader::TryGetFromSavedData("review", isReview);
    bool selectCharacter = FirebaseAdapter::GetValue("select_character").BooleanValue();
    Engine::Log::Info(std::string("select_character : ") + (selectCharacter ? "True" : "False"));
    statistics->character_choice = selectCharacter;
    std::string chosen;
    // A stored but empty "you" counts as no choice made.
    bool characterChosen = SaveLoader::TryGetFromSavedData("you", chosen) && !chosen.empty();

    bool launchFirstTime = false;
    // Both the read and the value must be true, so a flag that FirstStart has set to false lets
    // the start go on to the checks below.
    if (SaveLoader::TryGetFromSavedData("LaunchFirstTime", launchFirstTime) && launchFirstTime) {
        startPanel->SetActive(false);
        FirstStart();
        return;
    }
    if (selectCharacter && !characterChosen) {
        startPanel->SetActive(false);
        mediator->OpenCharacterSelection();
        return;
    }
    if (savedLevelMissing) {
        // The saved passage is not in this story (its version changed): a new play-through begins.
        startPanel->SetActive(false);
        SetLevel("Start");
        return;
    }
    // Kept in `transition_` so that SetLevel ignores taps while the saved passage is still
    // loading.
    transition_ = StartCoroutine(LoadLevel());
}

// Checks the flag itself and clears it at the end, so a second call adds no diamonds: a balance of
// 0 becomes 10 and stays there.
void NewMainViewController::FirstStart() {
    bool launchFirstTime = false;
    if (!SaveLoader::TryGetFromSavedData("LaunchFirstTime", launchFirstTime) || !launchFirstTime) {
        return;
    }
    AddDiamonds(firstLaunchDiamonds);
    mediator->OpenFirstLaunchPanel();
    // The diamonds go into the store with the cleared flag, so quitting before the first move keeps them.
    SaveLoader::AddToSavedData("diamonds", Value(diamonds));
    SaveLoader::AddToSavedData("LaunchFirstTime", Value(false));
}

// Brings back the saved passage without playing it as a move: no price is charged, no scene is
// counted, the passage's changes are not applied and SaveLevel is not called.
Engine::Task<> NewMainViewController::LoadLevel() {
    // Comes first because the picture keys, texts and speaker below are read from `level`.
    GetLevel(currentLevel);
    SaveLoader::TryGetFromSavedData("background", backgroundName);
    co_await SettingBackground(GetBackgroundKey(backgroundName));

    // The start panel is hidden after the background step has finished, so it covers the screen
    // while that picture loads.
    startPanel->SetActive(false);
    std::string savedCharacter;
    SaveLoader::TryGetFromSavedData("character", savedCharacter);
    co_await SettingCharacter(GetCharacterKey(savedCharacter));

    SetMainText();
    SetNameText();
    SetCells();
    co_await Engine::NextFrame{};

    actionPanel->SetHeigth();
    characterNamePanel->SetWidth();
    actionPanel->AnimPanelUp();
    mediator->SetMoney(static_cast<float>(money));
    mediator->SetDiamonds(std::to_string(diamonds));
    mediator->SetAudience(std::to_string(audience));
    // Adding zero redraws the saved numbers and also brings them into range: a saved rating of 120
    // becomes 100, and negative subscribers become 0.
    AddSubscribers(0);
    AddRating(0);
    AddLevelCount(0);
}

// Begins a new play-through from "Start". The diamonds are not reset, so they carry over, unlike
// money and the other counters.
void NewMainViewController::Restart() {
    std::int32_t startMoney =
        FirebaseAdapter::GetValue("story_version").StringValue() == "new" ? startMoneyNew : startMoneyOld;
    currentLevel = "Start";
    levelsData->SetLevel("Start");
    // `level` gets a map of its own here, so the SaveLevel call below copies the entries of
    // "Start" into the store. The dictionary is that of the passage set on the line above.
    level = std::make_shared<ValueMap>(levelsData->GetCurrentLevelDictionary());
    SaveLevel();
    // Zeroed before AddMoney, which adds to the balance, so the result is exactly the start
    // amount.
    money = 0;
    scenes = 0;
    timersCount = 0;
    audience = 0;
    subscribers = 0;
    rating = 0;
    stars = 0;
    levelCount = 0;
    AddMoney(startMoney);
    AddAudience(0);
    AddSubscribers(0);
    AddRating(0);
    AddLevelCount(0);
    // Runs after the reset because the transition counts and saves on its own: `scenes` goes from
    // 0 to 1 there and the fresh counters reach the store.
    StartTransition();
}

// Returns true when a transition was started, and false when the move was ignored or refused.
// Checks and charges come before `currentLevel` changes.
bool NewMainViewController::SetLevel(const std::string& levelName) {
    // A second tap while a passage is still coming in must not charge or move twice.
    if (TransitionRunning()) {
        Engine::Log::Info("The move to \"" + levelName +
                          "\" was ignored: the passage transition is still running");
        return false;
    }
    // Handled before the price checks: Restart sets the money itself, so a price on "Start" is not
    // charged.
    if (levelName == "Start") {
        Restart();
        return true;
    }
    GetLevel(levelName);
    // Has to run before the charges, because WholeNumber reads an unreadable number as 0 and a
    // mistyped price would make the move free.
    if (!WholeNumbersValid(levelName)) {
        return false;
    }
    if (!TrySetMoney(levelName) || !TrySetDiamonds(levelName)) {
        return false;
    }
    // Set before StartTransition, since PassageTransition uses `currentLevel` for the ending check
    // and the chapter report.
    currentLevel = levelName;
    levelsData->SetLevel(levelName);
    StartTransition();
    return true;
}

// Plays the transition again for the passage already in `level`. Money and diamonds are charged in
// SetLevel, so this costs nothing, though the scene counters still advance.
void NewMainViewController::SetSameLevel() {
    StartTransition();
}

// Covers the first load as well as the moves, because LoadLevel and PassageTransition are both
// kept in `transition_`.
bool NewMainViewController::TransitionRunning() const {
    return transition_.IsRunning();
}

// A missing key is fine, but a key that is present must hold text that parses. "-500" passes and
// "ten" refuses the move; checking stops at the first bad key.
bool NewMainViewController::WholeNumbersValid(const std::string& levelName) const {
    for (std::string_view key : wholeNumberKeys) {
        const Value* value = level->Find(key);
        if (value == nullptr) {
            continue;
        }
        const auto* text = std::get_if<std::string>(value);
        if (text == nullptr || !ParseWholeNumber(*text)) {
            Engine::Log::Error("The passage \"" + levelName + "\" has \"" + std::string(key) + "\" = \"" +
                               TextOf(*value) +
                               "\", which is not a 32-bit whole number; the move is refused");
            return false;
        }
    }
    return true;
}

// An empty result means the passage lacks the key, which differs from 0: callers then leave the
// counter alone. Text that does not parse gives 0.
std::optional<std::int32_t> NewMainViewController::WholeNumber(std::string_view key) const {
    const Value* value = level->Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return ParseWholeNumber(TextOf(*value)).value_or(0);
}

bool NewMainViewController::TrySetMoney(const std::string& levelName) {
    if (std::optional<std::int32_t> amount = WholeNumber("money")) {
        // Summed in 64 bits so that the check itself cannot overflow. With 700000 held, a price of
        // -700000 leaves 0 and passes, while -700001 gives -1 and falls through to the refusal
        // below.
        if (std::int64_t{money} + *amount >= 0) {
            AddMoney(*amount);
            if (*amount > 0) {
                AnimationsManager::Instance(Context()).Play("PlusMoney");
            }
            return true;
        }
    } else if (money >= 0) {
        // No price, so the balance stays as it is and is just redrawn.
        AddMoney(0);
        return true;
    }
    // Reached from both branches above: a price that is too high, or no price while the balance is
    // already negative.
    if (Analytics::instance) {
        Analytics::instance->NotEnoughCoins(levelName);
    }
    ++statistics->not_enough_money;
    return false;
}

// A passage without "diamonds" counts as a change of 0. With 10 held, "-12" gives -2, so the move
// is refused and the balance is left untouched.
bool NewMainViewController::TrySetDiamonds(const std::string& levelName) {
    std::int32_t amount = WholeNumber("diamonds").value_or(0);
    if (std::int64_t{diamonds} + amount < 0) {
        if (Analytics::instance) {
            Analytics::instance->NoEnoughDiamonds(levelName);
        }
        ++statistics->not_enough_diamonds;
        return false;
    }
    AddDiamonds(amount);
    return true;
}

// A result below zero is rejected with balance and display unchanged; a sum too large for 32 bits
// stops at the limit.
bool NewMainViewController::AddMoney(std::int32_t count) {
    std::int32_t total = SaturatingAdd(money, count);
    if (total < 0) {
        return false;
    }
    money = total;
    mediator->SetMoney(static_cast<float>(money));
    return true;
}

bool NewMainViewController::AddDiamonds(std::int32_t count) {
    std::int32_t total = SaturatingAdd(diamonds, count);
    if (total < 0) {
        return false;
    }
    diamonds = total;
    mediator->SetDiamonds(std::to_string(diamonds));
    return true;
}

// The audience has no lower bound here, unlike subscribers and the level count, which stop at 0.
void NewMainViewController::AddAudience(std::int32_t count) {
    audience = SaturatingAdd(audience, count);
    mediator->SetAudience(std::to_string(audience));
}

// Losing more than there are leaves none: 5 with a change of -8 becomes 0.
void NewMainViewController::AddSubscribers(std::int32_t count) {
    subscribers = std::max(SaturatingAdd(subscribers, count), 0);
    mediator->SetSubscribers(std::to_string(subscribers));
}

void NewMainViewController::AddRating(std::int32_t count) {
    std::int32_t sum = SaturatingAdd(rating, count);
    rating = std::clamp(sum, 0, 100);
    // The colour follows the clamped value: 90 plus 20 is stored as 100 and shown in green. The
    // reference binds to one of the constants above, so nothing temporary is kept.
    const Engine::Color& colour = rating < 25 ? red : rating < 50 ? yellow : green;
    mediator->SetRating(std::to_string(rating), colour);
}

void NewMainViewController::AddLevelCount(std::int32_t count) {
    levelCount = std::max(SaturatingAdd(levelCount, count), 0);
    mediator->SetLevelCount(std::to_string(levelCount));
}

// Writes the passage's entries first and the controller's totals second. The order matters because
// both use keys such as "money" and "rating".
void NewMainViewController::SaveLevel() {
    // From Init until the first resolution `level` is the store itself: copying it onto itself changes
    // nothing.
    if (level != SaveLoader::GetFromSavedData()) {
        for (const auto& [key, value] : *level) {
            // JSON nodes are left out because they refer into the parsed story document; the other
            // kinds of value are stored.
            if (!std::holds_alternative<Engine::JsonValue>(value)) {
                SaveLoader::AddToSavedData(key, value);
            }
        }
    }
    // Overwrites the change the passage stored under the same key: with "money" at "-500" in the
    // passage and 1200 held, the store ends up with 1200.
    SaveLoader::AddToSavedData("money", Value(money));
    SaveLoader::AddToSavedData("diamonds", Value(diamonds));
    SaveLoader::AddToSavedData("audience", Value(audience));
    SaveLoader::AddToSavedData("subscribers", Value(subscribers));
    SaveLoader::AddToSavedData("rating", Value(rating));
    SaveLoader::AddToSavedData("stars", Value(stars));
    SaveLoader::AddToSavedData("levelCount", Value(levelCount));
    SaveLoader::AddToSavedData("scenes", Value(scenes));
    SaveLoader::AddToSavedData("timersCount", Value(timersCount));
}

void NewMainViewController::StartTransition() {
    transition_ = StartCoroutine(PassageTransition());
}

// Both names must pass the same test: "kaily_happy" and "kaily_sad" match, "Ann" and "catherine"
// do not, and an empty name matches nothing.
bool NewMainViewController::SameFamily(std::string_view a, std::string_view b) {
    for (auto* test : {&IsKailyCharacter, &IsAnnCharacter, &IsCatherineCharacter, &IsWilliamCharacter}) {
        if (test(a) && test(b)) {
            return true;
        }
    }
    return false;
}

// Expects `level` and `currentLevel` to hold the new passage. It saves, takes the old picture
// away, fills in texts and counters, brings the new pictures in and saves again.
Engine::Task<> NewMainViewController::PassageTransition() {
    ++statistics->levels_completed;
    ++scenesCount;
    ++scenes;
    if (const Value* animation = level->Find("animation")) {
        AnimationsManager::Instance(Context()).Play(TextOf(*animation));
    }
    if (IsEndingPassage(currentLevel) && Analytics::instance) {
        Analytics::instance->GameCompletion();
    }
    // Saved before the picture keys are worked out, so their lookup in the saved data already sees
    // this passage's entries.
    SaveLevel();
    std::string backgroundKey = GetBackgroundKey("");
    std::string characterKey = GetCharacterKey("");

    // A new background sends panel and character away. On the same background, "kaily" to
    // "kaily_happy" animates in place, while "kaily" to "judge" sends the old character out first.
    // If neither key changed, nobody leaves.
    if (!backgroundKey.empty() && backgroundKey != backgroundName) {
        backgroundName = backgroundKey;
        characterName = characterKey;
        actionPanel->AnimPanelDown();
        co_await character->SetCharacterOutScreen("empty");
    } else if (characterName != characterKey && SameFamily(characterName, characterKey)) {
        characterName = characterKey;
        co_await character->AnimatingCharacter(characterKey);
    } else if (characterName != characterKey) {
        characterName = characterKey;
        co_await character->SetCharacterOutScreen("empty");
    }
    // With an empty key this returns at once and the previous background stays.
    co_await SettingBackground(backgroundKey);

    SetMainText();
    SetNameText();
    SetCells();
    // These changes are applied here, once per transition, while money and diamonds were already
    // settled in SetLevel. A missing key leaves its counter alone.
    if (auto audienceChange = WholeNumber("audience")) {
        AddAudience(*audienceChange);
    }
    if (auto subscribersChange = WholeNumber("subscribers")) {
        AddSubscribers(*subscribersChange);
    }
    if (auto ratingChange = WholeNumber("rating")) {
        AddRating(*ratingChange);
    }
    if (auto starsChange = WholeNumber("stars")) {
        // Stars have no display call here; the new total just goes into the store with the
        // SaveLevel at the end.
        stars = SaturatingAdd(stars, *starsChange);
    }
    if (auto levelChange = WholeNumber("level")) {
        AddLevelCount(*levelChange);
    }
    co_await Engine::NextFrame{};

    actionPanel->SetHeigth();
    characterNamePanel->SetWidth();
    std::string type = TryGetLevelValue<std::string>("type");
    // A character is brought in for these two types alone; with any other type the character step
    // is left out.
    if (type == "left" || type == "right") {
        co_await SettingCharacter(characterKey);
    }

    actionPanel->AnimPanelUp();
    levelsData->SetLevel(currentLevel);
    // A saved index outside the table (a damaged file) completes no chapter rather than failing every move.
    if (timersCount >= 0 && static_cast<std::size_t>(timersCount) < chapterScenes.size() &&
        scenes == chapterScenes[static_cast<std::size_t>(timersCount)]) {
        // With `timersCount` at 0 this runs when `scenes` is exactly 30. As `scenes` grows by one
        // per transition, the next one, at 31, does not report the chapter again.
        if (Analytics::instance) {
            Analytics::instance->ChapterCompletion(currentLevel);
        }
        ++statistics->chapter_completed;
    }
    ++scenesCount;
    if (scenesCount >= reviewScenesCount && !isReview) {
        // Stored before the request and even without a Review instance, so the question is not
        // repeated.
        SaveLoader::AddToSavedData("review", Value(true));
        isReview = true;
        if (Review::instance) {
            Review::instance->StartReviewInfo();
        }
    }
    // The second save is needed for the audience, subscriber, rating, star and level changes
    // applied after the first one.
    SaveLevel();
}

// The debug additions check nothing; they saturate only because a wrapped integer is undefined here.
void NewMainViewController::StartDebug() {
    money = SaturatingAdd(money, 100000000);
    mediator->SetMoney(static_cast<float>(money));
    diamonds = SaturatingAdd(diamonds, 100000);
    mediator->SetDiamonds(std::to_string(diamonds));
    // Not kept in `transition_`: GameDebug would then count as a running transition and SetLevel
    // would ignore its moves.
    StartCoroutine(GameDebug());
}

Engine::Task<> NewMainViewController::GameDebug() {
    for (std::size_t index = 0; index < levelsData->levels.Size(); ++index) {
        currentLevel = levelsData->levels.At(index).first;
        // The result is not checked, so a refused passage does not end the walk through the story.
        SetLevel(currentLevel);
        // Each move waits for the one before it to come in, since moves during a transition are ignored.
        co_await transition_;
        co_await Engine::WaitForSeconds{0.2};
    }
}

// Goes through SetLevel, so a debug move is checked and charged like any other.
void NewMainViewController::DebugSetLevel(const std::string& levelName) {
    SetLevel(levelName);
}

// Changes the balance and its display; the store follows at the next SaveLevel.
void NewMainViewController::AddMoney_1000000() {
    money = SaturatingAdd(money, 1000000);
    mediator->SetMoney(static_cast<float>(money));
}

void NewMainViewController::AddDiamonds_10000() {
    diamonds = SaturatingAdd(diamonds, 10000);
    mediator->SetDiamonds(std::to_string(diamonds));
}

}  // namespace Game
