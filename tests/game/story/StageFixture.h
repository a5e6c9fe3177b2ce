#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/choices/StringExtensions.h"
#include "game/persistence/SaveLoader.h"
#include "game/persistence/Statistics.h"
#include "game/persistence/Value.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Stage.h"
#include "tests/support/StoryBuilder.h"

namespace Testing {

using SavedEntries = std::vector<std::pair<std::string, Game::Value>>;

// A passage that keeps the office background and Kaily, as a story's "Hub" does, so that moving there and
// back makes a short transition.
inline StoryBuilder::PassageBuilder QuietPassage(StoryBuilder& story, std::string_view name) {
    return story.Passage(name).Set("type", "none").Set("background", "office").Set("character", "kaily");
}

// The controller on a real stage (Stage) over an empty saved-data store, with helpers to start play and
// move as the player would.
class StageFixture : public GameFixture {
protected:
    StageFixture() : stage_(Runtime(), data_) {}
    explicit StageFixture(Stage::Options options) : stage_(Runtime(), data_, std::move(options)) {}

    void LoadStory(const StoryBuilder& story) { stage_.LoadStory(story.Build()); }

    // A later launch: the start data with "LaunchFirstTime" cleared, then `saved` on top; the controller's
    // Init and InitGame run and the resume (or whatever InitGame started) is stepped to its end.
    void Launch(const SavedEntries& saved) {
        stage_.saveLoader->RemoveData();
        Game::SaveLoader::AddToSavedData("LaunchFirstTime", Game::Value(false));
        for (const auto& [key, value] : saved) {
            Game::SaveLoader::AddToSavedData(key, value);
        }
        Controller().Init();
        Controller().InitGame();
        stage_.StepUntilSettled();
    }

    // Asks for the move as a choice button does and steps until the transition it started has ended.
    bool Move(const std::string& passage) {
        bool moved = Controller().SetLevel(passage);
        stage_.StepUntilSettled();
        return moved;
    }

    void SetRemote(std::map<std::string, std::string, std::less<>> values) {
        stage_.firebase->RemoteConfig().Activate(std::move(values));
    }

    // The money as the HUD shows it.
    static std::string MoneyText(std::int32_t money) {
        return "$" + Game::StringExtensions::ToMBT(static_cast<float>(money));
    }

    template <Game::SavedKind T>
    static T Saved(std::string_view key) {
        T value{};
        Game::SaveLoader::TryGetFromSavedData(key, value);
        return value;
    }

    // Log lines of `level` that contain `part`.
    std::vector<std::string> LinesWith(Engine::LogLevel level, std::string_view part) const {
        std::vector<std::string> found;
        for (const std::string& line : log_.Messages(level)) {
            if (line.find(part) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    Game::NewMainViewController& Controller() { return *stage_.controller; }
    Game::Statistics& Statistics() { return *stage_.controller->statistics; }

    Stage stage_;
};

}  // namespace Testing
