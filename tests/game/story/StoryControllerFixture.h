/*
 * Sets up the story controller with a few hand-made parts, so that a test can look at the passage
 * store and the labels directly. The constructor builds the objects and wires them; a test then
 * calls LoadStory to fill the store and Save to put down saved values. Neither call starts play:
 * the test drives controller_ itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonDocument.h"
#include "engine/ui/Label.h"
#include "game/persistence/SaveLoader.h"
#include "game/persistence/Value.h"
#include "game/story/LevelsData.h"
#include "game/story/NewMainViewController.h"
#include "tests/support/GameFixture.h"

namespace Testing {

using SavedEntries = std::vector<std::pair<std::string, Game::Value>>;

// A controller beside its passage store and its two text labels, over a story given as JSON text, and an
// empty saved-data store.
class StoryControllerFixture : public GameFixture {
protected:
    StoryControllerFixture() {
        Build("Story", [&](Engine::Scene& scene) {
            Engine::Object& objects = scene.CreateObject("Story");
            levelsData_ = &objects.CreateChild("LevelsData").AddComponent<Game::LevelsData>();
            controller_ =
                &objects.CreateChild("NewMainViewController").AddComponent<Game::NewMainViewController>();
            mainText_ = &objects.CreateChild("MainText").AddComponent<Engine::Label>();
            nameText_ = &objects.CreateChild("NameText").AddComponent<Engine::Label>();
            // Just these three fields are wired; a test that reaches other parts of the controller
            // has to supply them first.
            controller_->levelsData = levelsData_;
            controller_->mainText = mainText_;
            controller_->nameText = nameText_;
        });
    }

    // Fills the passage store from `passagesJson`, the text of the document's "passages" array.
    void LoadStory(std::string_view passagesJson) {
        auto parsed =
            Engine::JsonDocument::Parse("{\"passages\": " + std::string(passagesJson) + "}", "story");
        // A failed assertion leaves this function alone, not the test, so after a parse error the
        // store is still as it was.
        ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
        document_ = parsed.Value();
        for (Engine::JsonValue passage : document_->Root()["passages"].GetElements()) {
            levelsData_->levels.Set(passage["name"].GetString(), passage);
        }
    }

    static void Save(const SavedEntries& entries) {
        for (const auto& [key, value] : entries) {
            Game::SaveLoader::AddToSavedData(key, value);
        }
    }

    // Kept as a member so that the document lives on beside the store, whose passages are values
    // taken from it.
    std::shared_ptr<const Engine::JsonDocument> document_;
    Game::LevelsData* levelsData_ = nullptr;
    Game::NewMainViewController* controller_ = nullptr;
    Engine::Label* mainText_ = nullptr;
    Engine::Label* nameText_ = nullptr;
};

}  // namespace Testing
