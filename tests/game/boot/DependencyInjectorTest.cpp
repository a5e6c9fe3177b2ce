#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/boot/DependencyInjector.h"
#include "game/choices/SceneActions.h"
#include "game/choices/Screenplay.h"
#include "game/presentation/ActionPanel.h"
#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/presentation/CharacterNamePanel.h"
#include "game/services/FirebaseAdapter.h"
#include "game/ui/Mediator.h"
#include "tests/game/story/StoryControllerFixture.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Game::DependencyInjector;

// A game scene of the ten components the wiring hands over, the injector built last as the scene builds it.
DependencyInjector& BuildGameScene(Engine::Scene& scene) {
    Engine::Object& root = scene.CreateObject("Game");
    auto& mediator = root.CreateChild("Mediator").AddComponent<Game::Mediator>();
    mediator.firstLaunchPanel = &root.CreateChild("FirstLaunchPanel");
    mediator.firstLaunchPanel->SetActive(false);
    Engine::Object& startPanel = root.CreateChild("StartPanel");
    auto& injector = root.CreateChild("DependencyInjector").AddComponent<DependencyInjector>();
    injector.mediator = &mediator;
    injector.actionPanel = &root.CreateChild("ActionPanel").AddComponent<Game::ActionPanel>();
    injector.characterNamePanel = &root.CreateChild("NamePanel").AddComponent<Game::CharacterNamePanel>();
    injector.character = &root.CreateChild("Character").AddComponent<Game::Character>();
    injector.background = &root.CreateChild("Background").AddComponent<Game::Background>();
    injector.mainText = &root.CreateChild("MainText").AddComponent<Engine::Label>();
    injector.nameText = &root.CreateChild("NameText").AddComponent<Engine::Label>();
    injector.sceneActions = &root.CreateChild("SceneActions").AddComponent<Game::SceneActions>();
    injector.screenplay = &root.CreateChild("Screenplay").AddComponent<Game::Screenplay>();
    injector.startPanel = &startPanel;
    return injector;
}

class DependencyInjectorTest : public Testing::StoryControllerFixture {
protected:
    DependencyInjectorTest() {
        Build("Boot", [](Engine::Scene& scene) {
            scene.CreateObject("Remote").AddComponent<Game::FirebaseAdapter>();
        });
    }
};

TEST_F(DependencyInjectorTest, HandsOverEveryComponentThenInitsTheControllerBeforeTheMediator) {
    LoadStory(R"([{"name": "Start", "text": "Hello"}])");
    Save({{"LaunchFirstTime", Game::Value(true)}, {"name", Game::Value(std::string("Start"))}});
    DependencyInjector* injector = nullptr;
    Build("Game", [&](Engine::Scene& scene) { injector = &BuildGameScene(scene); });

    EXPECT_EQ(controller_->mediator.Get(), injector->mediator.Get());
    EXPECT_EQ(controller_->actionPanel.Get(), injector->actionPanel.Get());
    EXPECT_EQ(controller_->characterNamePanel.Get(), injector->characterNamePanel.Get());
    EXPECT_EQ(controller_->character.Get(), injector->character.Get());
    EXPECT_EQ(controller_->background.Get(), injector->background.Get());
    EXPECT_EQ(controller_->mainText.Get(), injector->mainText.Get());
    EXPECT_EQ(controller_->nameText.Get(), injector->nameText.Get());
    EXPECT_EQ(controller_->sceneActions.Get(), injector->sceneActions.Get());
    EXPECT_EQ(controller_->screenplay.Get(), injector->screenplay.Get());
    EXPECT_EQ(controller_->startPanel.Get(), injector->startPanel.Get());
    // The first start ran from the mediator's Init, on what the controller's Init had read.
    EXPECT_NE(controller_->statistics, nullptr);
    EXPECT_EQ(controller_->currentLevel, "Start");
    EXPECT_TRUE(injector->mediator->firstLaunchPanel->ActiveSelf());
    EXPECT_FALSE(injector->startPanel->ActiveSelf());
    EXPECT_EQ(controller_->diamonds, 10);
}

class DependencyInjectorWithoutControllerTest : public Testing::RuntimeFixture {};

TEST_F(DependencyInjectorWithoutControllerTest, LogsAndStartsNothing) {
    DependencyInjector* injector = nullptr;
    Build("Game", [&](Engine::Scene& scene) { injector = &BuildGameScene(scene); });
    EXPECT_FALSE(injector->mediator->firstLaunchPanel->ActiveSelf());
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "DependencyInjector: no NewMainViewController is alive, so the game cannot start"});
}

}  // namespace
