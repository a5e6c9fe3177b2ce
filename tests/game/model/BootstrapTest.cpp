/*
 * Boots the model objects in a small scene and checks what reaches the level store. Content is
 * written and opened first, then BuildModelBoot wires a Bootstrap to a LevelsData and lets time
 * run, with or without a FirebaseAdapter present. With the adapter the old story is loaded and the
 * store outlives a scene change; without it the store stays empty and an error is logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/model/Bootstrap.h"
#include "game/services/FirebaseAdapter.h"
#include "game/story/LevelsData.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Engine::LogLevel;

// The model layer's boot in a scene of its own, over a content folder with a two-passage old story.
class ModelBootstrapTest : public Testing::GameFixture {
protected:
    ModelBootstrapTest() {
        content_.Text("ParsedJSON_Old",
                      Testing::StoryBuilder().Passage("Start").Done().Passage("Next").Done().Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
        OpenContent();
    }

    // Call once per test, before store_ is used. The adapter is the only difference between the
    // two scenes, so a different outcome comes down to its presence.
    void BuildModelBoot(bool withRemoteValues) {
        Build("Model", [&](Engine::Scene& scene) {
            if (withRemoteValues) {
                scene.CreateObject("Remote").AddComponent<Game::FirebaseAdapter>();
            }
            Engine::Object& objects = scene.CreateObject("ModelObjects");
            store_ = &objects.CreateChild("LevelsData").AddComponent<Game::LevelsData>();
            auto& boot = objects.CreateChild("Bootstrap").AddComponent<Game::Model::Bootstrap>();
            boot.level = store_;
            boot.background = &objects.Rect();
        });
        Advance(0.5);
    }

    // Points into the scene, which owns the component.
    Game::LevelsData* store_ = nullptr;
};

TEST_F(ModelBootstrapTest, LoadsTheStoreAndKeepsItsObjectsAcrossASceneChange) {
    BuildModelBoot(true);
    // Two passages can only come from the old story, as the new one has a single passage.
    EXPECT_EQ(store_->levels.Size(), 2u);
    EXPECT_EQ(store_->AssetKey(), "ParsedJSON_Old");
    EXPECT_EQ(Runtime().TargetFrameRate(), 60);

    (void)Runtime().LoadScene("NewGame");
    Step(2);
    EXPECT_NE(Runtime().FindObjectOfType<Game::LevelsData>(), nullptr);
    EXPECT_TRUE(log_.Messages(LogLevel::Error).empty())
        << testing::PrintToString(log_.Messages(LogLevel::Error));
}

TEST_F(ModelBootstrapTest, WithoutRemoteValuesTheBootFailsAndSaysSo) {
    BuildModelBoot(false);
    EXPECT_TRUE(store_->levels.Empty());
    auto errors = log_.Messages(LogLevel::Error);
    // Must stop the test when it fails, since back() on an empty list is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("The model boot stopped"), std::string::npos) << errors.back();
}

}  // namespace
