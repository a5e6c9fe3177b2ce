/*
 * Checks how the game scene hands its views to the story controller, and what happens when a view
 * or the controller is absent. One test builds the scene once per view with that reference cleared
 * and expects the load to fail with an error naming the field. Another destroys the controller
 * beforehand and expects a single logged error and no first-launch panel. Both work on the
 * controller their fixture supplies, while the last test boots the real scenes and plays a
 * two-passage story by tapping buttons.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScreenReader.h"
#include "game/boot/DependencyInjector.h"
#include "game/scenes/GameScenes.h"
#include "game/story/NewMainViewController.h"
#include "game/ui/Mediator.h"
#include "tests/game/story/StoryControllerFixture.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Game::DependencyInjector;
using Game::GameSceneViews;

class DependencyInjectorTest : public Testing::StoryControllerFixture {};

// Each view, taken out of the real game scene after it is built.
struct MissingView {
    // Goes into the expected error text as it stands, so it has to be spelled exactly as the build
    // reports the field.
    const char* field;
    std::function<void(GameSceneViews&)> takeOut;
};

TEST_F(DependencyInjectorTest, SceneMissingAViewFailsItsBuildNamingComponentAndField) {
    const MissingView cases[] = {
        {"mediator", [](GameSceneViews& views) { views.mediator = nullptr; }},
        {"actionPanel", [](GameSceneViews& views) { views.actionPanel = nullptr; }},
        {"characterNamePanel", [](GameSceneViews& views) { views.characterNamePanel = nullptr; }},
        {"character", [](GameSceneViews& views) { views.character = nullptr; }},
        {"background", [](GameSceneViews& views) { views.background = nullptr; }},
        {"mainText", [](GameSceneViews& views) { views.mainText = nullptr; }},
        {"nameText", [](GameSceneViews& views) { views.nameText = nullptr; }},
        {"sceneActions", [](GameSceneViews& views) { views.sceneActions = nullptr; }},
        {"screenplay", [](GameSceneViews& views) { views.screenplay = nullptr; }},
        {"startPanel", [](GameSceneViews& views) { views.startPanel = nullptr; }},
    };
    // The same scene name is registered anew in each round. The builder captures the case by
    // reference, so its load has to finish before the round ends.
    for (const MissingView& each : cases) {
        Runtime().Assets().RegisterScene("Game", [&](Engine::Scene& scene) {
            static_cast<void>(Game::BuildGameScene(scene));
            // The reference is cleared after the whole scene has been put together but before its
            // objects wake, which is where the check for required references finds it null.
            each.takeOut(scene.Context().FindObjectOfType<DependencyInjector>()->views);
        });
        // Loading additively leaves the scene that holds controller_ in place, so its fields can
        // still be read after the failure.
        auto load = Runtime().LoadScene("Game", {.mode = Engine::LoadSceneMode::Additive});
        Step();

        // Done and successful are separate things here: the load has to end within the one step,
        // and end with an error instead of a scene.
        ASSERT_TRUE(load.IsDone()) << each.field;
        ASSERT_FALSE(load.Get()) << each.field;
        EXPECT_EQ(load.Get().ErrorMessage(),
                  std::string("Scene \"Game\" could not be built: Game::DependencyInjector on "
                              "\"DependencyInjector\": the required reference \"") +
                      each.field + "\" is not set");
        // Nothing of the scene woke: the controller was neither handed anything nor started.
        EXPECT_EQ(Runtime().FindObjectOfType<DependencyInjector>(true), nullptr) << each.field;
        EXPECT_FALSE(controller_->mediator) << each.field;
        EXPECT_EQ(controller_->statistics, nullptr) << each.field;
    }
}

TEST_F(DependencyInjectorTest, WithoutAControllerItLogsAndStartsNothing) {
    Engine::Object* controllerObject = &controller_->GetObject();
    Runtime().Destroy(*controllerObject);
    // The step lets the destruction take effect, and the cleared log makes the exact comparison
    // below cover just what the scene build writes.
    Step();
    log_.Clear();

    Build("Game", Game::BuildGameScene);
    EXPECT_FALSE(Runtime().FindObjectOfType<Game::Mediator>()->firstLaunchPanel->ActiveSelf());
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "DependencyInjector: no NewMainViewController is alive, so the game cannot start"});
}

// The real scenes from the boot on: the controller drives the views the game scene made.
class DependencyInjectorGameTest : public Testing::GameFixture {
protected:
    // The content has to be in place before Boot. The texts the test looks for are in the old
    // story alone, since the new one has a bare "Start", so finding them also shows which story is
    // played.
    DependencyInjectorGameTest() {
        content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                            .Passage("Start")
                                            .Text("Opening night.")
                                            .Set("speaking_character", "Kaily")
                                            .Link("Walk in", "Hall")
                                            .Done()
                                            .Passage("Hall")
                                            .Text("You take a seat.")
                                            .Done()
                                            .Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
    }
};

TEST_F(DependencyInjectorGameTest, TheRealGameSceneBuildsAndPlays) {
    Boot();
    Advance(3.5);
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Error), std::vector<std::string>{});
    // The controller's Init ran before the mediator's, which opened the first launch on the first start.
    EXPECT_TRUE(Runtime().FindObjectOfType<Game::Mediator>()->firstLaunchPanel->ActiveSelf());
    EXPECT_FALSE(Game::NewMainViewController::instance->startPanel->ActiveSelf());

    TapButton("Agree");
    // The speaker set by the passage appears as a text of its own. A superset match leaves room
    // for other texts on the screen, such as the choice's caption.
    EXPECT_THAT(Engine::ScreenReader::Texts(Runtime()), testing::IsSupersetOf({"Kaily", "Opening night."}));
    TapButton("Walk in");
    EXPECT_THAT(Engine::ScreenReader::Texts(Runtime()), testing::Contains("You take a seat."));
}

}  // namespace
