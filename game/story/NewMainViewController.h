#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Label.h"
#include "game/persistence/SaveLoader.h"
#include "game/persistence/Value.h"
#include "game/story/LevelsData.h"

namespace Game {

class ActionPanel;
class Background;
class Character;
class CharacterNamePanel;
class ISetLink;
class Mediator;
class SceneActions;
class Screenplay;
class Statistics;

// The scene controller: owns the current passage and the player's values and drives what the player sees.
// It is created in the boot scene and survives the change to the game scene, whose wiring hands it the
// scene's components.
class NewMainViewController : public Engine::Component, public Engine::SingleInstance<NewMainViewController> {
public:
    NewMainViewController();
    ~NewMainViewController() override;

    // Set by the game scene's wiring; the controller owns none of these.
    Engine::Ref<Mediator> mediator;
    Engine::Ref<ActionPanel> actionPanel;
    Engine::Ref<CharacterNamePanel> characterNamePanel;
    Engine::Ref<Character> character;
    Engine::Ref<Background> background;
    Engine::Ref<Engine::Label> mainText;
    Engine::Ref<Engine::Label> nameText;
    Engine::Ref<SceneActions> sceneActions;
    Engine::Ref<Screenplay> screenplay;
    // Set in the boot scene.
    Engine::Ref<LevelsData> levelsData;
    // The saved-data store's file operations, handed over by the boot sequence.
    std::shared_ptr<SaveLoader> saveLoader;
    std::unique_ptr<Statistics> statistics;
    Engine::Ref<Engine::Object> startPanel;

    // The current passage, resolved; from Init until the first resolution it is the saved-data store itself.
    SharedValueMap level = std::make_shared<ValueMap>();
    std::string currentLevel;
    std::shared_ptr<const Engine::Picture> backgroundSprite;
    std::shared_ptr<const Engine::Picture> characterSprite;
    std::string backgroundName;
    std::string characterName;
    std::int32_t money = 0;
    std::int32_t diamonds = 0;
    std::int32_t audience = 0;
    std::int32_t subscribers = 0;
    std::int32_t rating = 0;
    std::int32_t stars = 0;
    std::int32_t levelCount = 0;
    std::int32_t scenesCount = 0;  // this run only; drives the review prompt
    std::int32_t scenes = 0;       // saved; drives chapter completion
    std::int32_t timersCount = 0;  // saved index into the chapter table
    bool isReview = false;
    std::vector<Engine::Ref<ISetLink>> setLinks;
    // The selectable character pictures by name; missing until character selection supplies them.
    std::unique_ptr<std::map<std::string, std::shared_ptr<const Engine::Picture>, std::less<>>> _selectableCharacters;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The store reaches the file whenever the application pauses or quits.
    void SaveProgress();
};

}  // namespace Game
