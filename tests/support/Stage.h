#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/DataFolder.h"
#include "engine/app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/json/JsonDocument.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/persistence/SaveLoader.h"
#include "game/presentation/ActionPanel.h"
#include "game/presentation/AnimationController.h"
#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/presentation/CharacterNamePanel.h"
#include "game/services/Analytics.h"
#include "game/services/FirebaseAdapter.h"
#include "game/services/Review.h"
#include "game/story/LevelsData.h"
#include "game/story/NewMainViewController.h"
#include "game/ui/CharacterSelectionView.h"
#include "game/ui/Mediator.h"
#include "tests/support/TempDirectory.h"

namespace Testing {

// The scene controller wired, as the game scene's wiring would wire it, to real stage components: the
// character stage with its three images, the background, the choice panel with two rows, the name plate,
// the text labels, the mediator with one label per value, the start and first-launch panels, the game's own
// character selection screen, the services (remote values, analytics, review) and a frame animation
// "PlusMoney". Pictures come from a catalogue in which every key listed decodes to its own one-pixel picture.
class Stage {
public:
    struct Options {
        // Picture keys the catalogue holds, besides "broken"; no key with "broken" in it decodes.
        std::vector<std::string> pictures{"start",       "office", "street", "kaily",
                                          "kaily_happy", "Ann",    "William"};
        // Pictures with labels, in catalogue order: each key with the labels it carries.
        std::vector<std::pair<std::string, std::vector<std::string>>> labelledPictures;
        // Activated remote values ("story_version", "select_character").
        std::map<std::string, std::string, std::less<>> remoteValues;
    };

    // Builds the scene "Game" in `runtime` and runs its first frame. `dataFolder` must outlive the stage.
    Stage(Engine::Runtime& runtimeToUse, Engine::DataFolder& dataFolder, Options options);
    Stage(Engine::Runtime& runtimeToUse, Engine::DataFolder& dataFolder)
        : Stage(runtimeToUse, dataFolder, Options{}) {}

    // Fills the passage store from a whole story document; a document that does not parse is thrown.
    void LoadStory(std::string_view documentJson);
    // Steps frames while a transition or resume runs (at most `limit`); the frames stepped.
    int StepUntilSettled(int limit = 2000);

    Engine::Runtime& runtime;
    std::shared_ptr<Game::SaveLoader> saveLoader;

    Game::NewMainViewController* controller = nullptr;
    Game::LevelsData* levelsData = nullptr;
    Game::FirebaseAdapter* firebase = nullptr;
    Game::Analytics* analytics = nullptr;
    Game::Review* review = nullptr;

    Game::Mediator* mediator = nullptr;
    Engine::Label* moneyLabel = nullptr;
    Engine::Label* diamondsLabel = nullptr;
    Engine::Label* subscribersLabel = nullptr;
    Engine::Label* ratingLabel = nullptr;
    Engine::Label* audienceLabel = nullptr;
    Engine::Label* levelCountLabel = nullptr;

    Game::Character* character = nullptr;
    Engine::Image* left = nullptr;
    Engine::Image* right = nullptr;
    Engine::Image* rightSecond = nullptr;
    Game::Background* background = nullptr;
    Engine::Image* backgroundImage = nullptr;
    Game::ActionPanel* actionPanel = nullptr;
    Game::CharacterNamePanel* namePanel = nullptr;
    Engine::Label* mainText = nullptr;
    Engine::Label* nameText = nullptr;
    Engine::Object* startPanel = nullptr;
    Engine::Object* firstLaunchPanel = nullptr;
    Game::CharacterSelectionView* characterSelectionView = nullptr;
    Game::AnimationController* plusMoney = nullptr;

private:
    TempDirectory content_;
    std::shared_ptr<const Engine::JsonDocument> story_;
};

}  // namespace Testing
