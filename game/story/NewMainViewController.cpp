#include "game/story/NewMainViewController.h"

#include "engine/base/Log.h"
#include "game/persistence/Statistics.h"
#include "game/services/Analytics.h"
#include "game/story/BlockKeys.h"
#include "game/story/ConditionMatcher.h"
#include "game/story/MissingPassageError.h"

namespace Game {
namespace {

void AppendText(ValueMap& dictionary, std::string_view separator, Engine::JsonValue value) {
    std::string& text = std::get<std::string>(*dictionary.Find("text"));
    text.append(separator);
    text.append(value.TextForm());
}

}  // namespace

NewMainViewController::NewMainViewController() = default;
NewMainViewController::~NewMainViewController() = default;

void NewMainViewController::Awake() {
    ClaimInstance(*this, true);
}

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
    std::string savedName;
    SaveLoader::TryGetFromSavedData("name", savedName);
    savedLevelMissing = false;
    try {
        levelsData->SetLevel(savedName);
    } catch (const MissingPassageError&) {
        // The story changed since the save; resuming there is impossible, so play begins again.
        savedLevelMissing = true;
        Engine::Log::Warning("The saved passage \"{}\" is not in the story; play begins anew at \"Start\"",
                             savedName);
    }
    level = SaveLoader::GetFromSavedData();
    statistics = std::make_unique<Statistics>();
    statistics->Load();
    currentLevel = TryGetLevelValue<std::string>("name");
    backgroundName = TryGetLevelValue<std::string>("background");
    characterName = TryGetLevelValue<std::string>("character");
    money = TryGetLevelValue<std::int32_t>("money");
    diamonds = TryGetLevelValue<std::int32_t>("diamonds");
    audience = TryGetLevelValue<std::int32_t>("audience");
    subscribers = TryGetLevelValue<std::int32_t>("subscribers");
    rating = TryGetLevelValue<std::int32_t>("rating");
    stars = TryGetLevelValue<std::int32_t>("stars");
    scenes = TryGetLevelValue<std::int32_t>("scenes");
    timersCount = TryGetLevelValue<std::int32_t>("timersCount");
    // Saved as "levelCount" but shown from 0 at every start of the application.
    levelCount = 0;
    scenesCount = 0;
}

void NewMainViewController::SetSelectableCharacters(SelectableCharacters allCharacters) {
    _selectableCharacters = std::make_unique<SelectableCharacters>(std::move(allCharacters));
}

void NewMainViewController::GetLevel(std::string_view levelName) {
    const Engine::JsonValue passage = levelsData->GetLevel(levelName);
    auto resolved = std::make_shared<ValueMap>(LevelsData::BuildLevelDictionary(passage));
    ValueMap& dictionary = *resolved;
    dictionary.TryAdd("text", Value(std::string()));
    const auto* name = std::get_if<std::string>(dictionary.Find("name"));
    Engine::Log::Info(name != nullptr ? std::string_view(*name) : std::string_view());

    if (dictionary.Contains("if")) {
        ConditionMatcher matcher(*SaveLoader::GetFromSavedData());
        for (Engine::JsonValue block : passage["if"].GetElements()) {
            if (!matcher.Applies(block)) {
                continue;
            }
            for (auto [key, value] : block.GetMembers()) {
                if (!ResolutionTakesKey(BlockKind::If, key)) {
                    continue;
                }
                if (key == "text") {
                    AppendText(dictionary, "", value);
                } else {
                    dictionary.Set(key, Value(value.TextForm()));
                }
            }
        }
        // The "else" blocks are the fallback of the last run of conditions.
        if (dictionary.Contains("else") && !matcher.Applied()) {
            for (Engine::JsonValue block : passage["else"].GetElements()) {
                for (auto [key, value] : block.GetMembers()) {
                    if (!ResolutionTakesKey(BlockKind::Else, key)) {
                        continue;
                    }
                    if (key == "text") {
                        AppendText(dictionary, "\n", value);
                    } else {
                        dictionary.Set(key, Value(value.TextForm()));
                    }
                }
            }
        }
    }
    level = std::move(resolved);
}

void NewMainViewController::OnApplicationPause(bool paused) {
    if (paused) {
        SaveProgress();
    }
}

void NewMainViewController::OnApplicationQuit() {
    SaveProgress();
}

void NewMainViewController::SaveProgress() {
    if (statistics) {
        statistics->Save();
    }
    if (saveLoader) {
        (void)saveLoader->Save();  // a failed save is logged by the loader and keeps the previous file
    }
    if (Analytics::instance) {
        Analytics::instance->SetUserProperties();
    }
}

}  // namespace Game
