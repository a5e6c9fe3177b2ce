/*
 * Runs the whole boot against prepared story documents and saved files, and checks whether the
 * game scene is reached, what is in the saved-data store and what was logged. A test sets up
 * content_ and the save file first, then calls Boot and advances the time past the zoom.
 * SaveLoader's store is reached through static calls, so ScopedSession blocks stand for an earlier
 * or later run that shares only the file. The failure tests check that the boot stops with its
 * cause in the log, and several also that the player's file is kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/ui/Image.h"
#include "game/boot/Bootstrap.h"
#include "game/persistence/SaveLoader.h"
#include "game/story/LevelsData.h"
#include "game/story/NewMainViewController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Engine::LogLevel;
using Game::SaveLoader;

// Opened as binary so that bytes compare exactly on every platform. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class BootstrapTest : public Testing::GameFixture {
protected:
    // Puts in a valid story under both keys, so a test replaces only what it is about, before
    // Boot. The boot reads "ParsedJSON_Old", which is the key the failing tests set.
    BootstrapTest() {
        content_.Text("ParsedJSON_Old",
                      Testing::StoryBuilder().Passage("Start").Text("Old story").Done().Build());
        content_.Text("ParsedJSON_New",
                      Testing::StoryBuilder().Passage("Start").Text("New story").Done().Build());
    }
    // Demands that the game scene is the only one loaded, so a moment with the boot scene still
    // present does not count.
    bool InGameScene() {
        auto scenes = Runtime().LoadedScenes();
        return scenes.size() == 1 && scenes[0]->Name() == "Game";
    }
    // Looked up on each call. It is used after the game scene has replaced the boot scene too, so
    // the component has to outlive that change.
    Game::Bootstrap* BootstrapComponent() { return Runtime().FindObjectOfType<Game::Bootstrap>(); }
    // Finds the bar by its object's name, as the boot scene holds other images too. Null once no
    // such image is loaded, so it is asked for before the scene changes.
    Engine::Image* LoadingBar() {
        for (Engine::Image* image : Runtime().FindObjectsOfType<Engine::Image>()) {
            if (image->GetObject().Name() == "Fill") {
                return image;
            }
        }
        return nullptr;
    }
};

TEST_F(BootstrapTest, FirstRunBootsToTheGameSceneWithTheStartData) {
    Boot();
    ASSERT_NE(LoadingBar(), nullptr);
    // By 0.6 seconds the bar is full while the game scene is still to come: loading has ended, but
    // the zoom holds the change back. Three more seconds take it past the zoom.
    Advance(0.6);
    EXPECT_FLOAT_EQ(LoadingBar()->fillAmount, 1.0f);
    ASSERT_FALSE(InGameScene());
    Advance(3.0);
    ASSERT_TRUE(InGameScene());

    auto* controller = Game::NewMainViewController::instance.Get();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->saveLoader, nullptr);
    ASSERT_NE(controller->levelsData, nullptr);
    EXPECT_EQ(controller->levelsData->levels.Size(), 1u);
    // Two documents are available, yet one level is loaded, and this shows which.
    EXPECT_EQ(controller->levelsData->AssetKey(), "ParsedJSON_Old");
    std::string name;
    EXPECT_TRUE(SaveLoader::TryGetFromSavedData("name", name));
    EXPECT_EQ(name, "Start");
    // The start data said first launch: the game scene's first start gave the diamonds, and the flag waits
    // for the player to agree.
    bool launchFirstTime = false;
    EXPECT_TRUE(SaveLoader::TryGetFromSavedData("LaunchFirstTime", launchFirstTime));
    EXPECT_TRUE(launchFirstTime);
    EXPECT_EQ(controller->diamonds, 10);
    EXPECT_TRUE(BootstrapComponent()->Finished());
    EXPECT_TRUE(log_.Messages(LogLevel::Error).empty());
}

TEST_F(BootstrapTest, TheGameSceneLoadsOnlyAfterTheThreeSecondZoom) {
    Boot();
    // Points into the boot scene, so it is read only before the game scene loads.
    Engine::RectTransform* background = nullptr;
    for (Engine::Image* image : Runtime().FindObjectsOfType<Engine::Image>()) {
        if (image->GetObject().Name() == "Background") {
            background = &image->Rect();
        }
    }
    ASSERT_NE(background, nullptr);
    // The zoom starts once the story and the saved data are in, a couple of frames after the boot began.
    Advance(2.9);
    EXPECT_FALSE(InGameScene());
    EXPECT_GT(background->localScale.x, 1.05f);
    EXPECT_LT(background->localScale.x, 1.1f);
    Advance(0.2);
    EXPECT_TRUE(InGameScene());
}

TEST_F(BootstrapTest, ASavedGameIsLoadedButAnalyticsStartsBeforeItIsRead) {
    content_.Text(
        "ParsedJSON_Old",
        Testing::StoryBuilder().Passage("Start").Done().Passage("Chapter2").Text("Later").Done().Build());
    {
        // The block writes a save and ends its session before Boot, so the passage found later
        // must have come from the file.
        Testing::ScopedSession previousRun;
        SaveLoader loader(Runtime().Data());
        // Starts from an empty store, so the file holds just the two values added below.
        loader.RemoveData();
        SaveLoader::AddToSavedData("name", Game::Value(std::string("Chapter2")));
        SaveLoader::AddToSavedData("LaunchFirstTime", Game::Value(false));
        ASSERT_TRUE(loader.Save().Ok());
    }
    Boot();
    Advance(3.5);
    ASSERT_TRUE(InGameScene());
    std::string name;
    EXPECT_TRUE(SaveLoader::TryGetFromSavedData("name", name));
    EXPECT_EQ(name, "Chapter2");
    // Analytics looked at the store before the file was read, so the first-launch event goes out anyway.
    auto infos = log_.Messages(LogLevel::Info);
    auto first = std::find(infos.begin(), infos.end(), "Analytics event \"App Launched First Time\"");
    auto launched = std::find(infos.begin(), infos.end(), "Analytics event \"App Launched\"");
    EXPECT_NE(first, infos.end());
    // Both iterators belong to one vector, so comparing them compares the order of logging.
    EXPECT_LT(first, launched);
}

TEST_F(BootstrapTest, AStoryThatDoesNotParseStopsTheBootAndLeavesTheSavedFileAlone) {
    {
        Testing::ScopedSession previousRun;
        SaveLoader loader(Runtime().Data());
        loader.RemoveData();
        ASSERT_TRUE(loader.Save().Ok());
    }
    // Taken before the boot, to be compared byte for byte after it.
    std::string before = ReadFile(SavedGamePath());
    // The comma before the closing brace is on the third line of the document, the line the error
    // has to name.
    content_.Text("ParsedJSON_Old", "{\n  \"passages\": [\n    { \"name\": \"Start\", }\n  ]\n}");
    Boot();
    Advance(4);
    // Quitting normally writes the store to the file. Here it must not, or a boot that never read
    // the save would overwrite it.
    Runtime().Quit();
    EXPECT_FALSE(InGameScene());
    EXPECT_TRUE(BootstrapComponent()->Failed());
    auto errors = log_.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // A search limited to position 0 tests for a prefix, which leaves the column and the parser's
    // own wording open.
    EXPECT_EQ(errors[0].rfind("The boot stopped: ParsedJSON_Old: line 3, column", 0), 0u) << errors[0];
    EXPECT_EQ(ReadFile(SavedGamePath()), before);
}

// Takes everything from BootstrapTest and adds the story document as the parameter.
class BootWithoutStartTest : public BootstrapTest, public testing::WithParamInterface<const char*> {};

TEST_P(BootWithoutStartTest, StopsTheBootNamingTheDocument) {
    content_.Text("ParsedJSON_Old", GetParam());
    Boot();
    Advance(4);
    EXPECT_FALSE(InGameScene());
    EXPECT_TRUE(BootstrapComponent()->Failed());
    EXPECT_EQ(log_.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "The boot stopped: ParsedJSON_Old: the story has no passage \"Start\", where play begins"});
}

// No passages at all, an empty list, and a passage named "start": names are compared with case, so
// the last one does not count as "Start".
INSTANTIATE_TEST_SUITE_P(Stories, BootWithoutStartTest,
                         testing::Values("{}", R"({"passages": []})",
                                         R"({"passages": [{"name": "start", "type": "left"}]})"));

TEST_F(BootstrapTest, AStoryThatCannotBeLoadedIsLoggedAndStopsTheBoot) {
    content_.MissingText("ParsedJSON_Old");
    Boot();
    Advance(4);
    EXPECT_FALSE(InGameScene());
    // Two messages in this order: the loader reports the asset, then the boot reports why it
    // stopped.
    EXPECT_EQ(log_.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Не удалось загрузить текстовый ассет: ParsedJSON_Old",
                  "The boot stopped: the story document \"ParsedJSON_Old\" could not be loaded"}));
}

TEST_F(BootstrapTest, AnUnreadableSavedFileIsKeptAsideAndPlayStartsFromTheStartData) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Boot.
    std::ofstream(SavedGamePath(), std::ios::binary) << "definitely not a saved game";
    Boot();
    Advance(3.5);
    ASSERT_TRUE(InGameScene());
    std::string name;
    EXPECT_TRUE(SaveLoader::TryGetFromSavedData("name", name));
    EXPECT_EQ(name, "Start");
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder_.Path())) {
        // The copy's name is the save's name with something added, so only the prefix is compared,
        // along with the untouched content. Other files in the folder do not clear a match already
        // found.
        keptAside |= entry.path().filename().string().rfind("savedGame.gd.", 0) == 0 &&
                     ReadFile(entry.path().string()) == "definitely not a saved game";
    }
    EXPECT_TRUE(keptAside);
    EXPECT_EQ(log_.Messages(LogLevel::Error).size(), 1u);
}

// Not read, so not known to be damaged: the boot stops naming the file, and nothing moves or replaces it.
TEST_F(BootstrapTest, ASavedFileThatCannotBeReadStopsTheBootAndStaysInPlace) {
    // Creates a folder where the save file should be, with another inside it. The path exists but
    // cannot be read as a file, and a later check can tell whether its contents were disturbed.
    std::filesystem::create_directories(SavedGamePath() + "/inside");
    Boot();
    Advance(4);
    Runtime().Quit();
    EXPECT_FALSE(InGameScene());
    EXPECT_TRUE(BootstrapComponent()->Failed());
    const std::string says = "Cannot load the saved game: cannot read " + SavedGamePath() +
                             ": it is a folder, not a regular file. The file is left as it is";
    EXPECT_EQ(log_.Messages(LogLevel::Error), (std::vector<std::string>{says, "The boot stopped: " + says}));
    EXPECT_TRUE(std::filesystem::exists(SavedGamePath() + "/inside"));
    // An unreadable save of the other kind is moved to a name with this prefix; here no such entry
    // may appear.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder_.Path())) {
        EXPECT_NE(entry.path().filename().string().rfind("savedGame.gd.", 0), 0u) << entry.path();
    }
}

TEST_F(BootstrapTest, PauseAndQuitWriteTheStoreToTheFile) {
    Boot();
    Advance(3.5);
    ASSERT_TRUE(InGameScene());
    // Booting and playing from the start data does not write a file by itself, so the one found
    // after the pause was written by the pause.
    EXPECT_FALSE(std::filesystem::exists(SavedGamePath()));
    SaveLoader::AddToSavedData("money", Game::Value(std::int32_t{42}));
    Runtime().Pause(true);
    ASSERT_TRUE(std::filesystem::exists(SavedGamePath()));
    // Changed after the pause has saved 42, so finding 43 in the next run proves that quitting
    // saved again.
    SaveLoader::AddToSavedData("money", Game::Value(std::int32_t{43}));
    Runtime().Quit();
    // A new session followed by Load makes the value come from the file rather than from what this
    // run left in memory.
    Testing::ScopedSession nextRun;
    SaveLoader loader(Runtime().Data());
    (void)loader.Load();
    std::int32_t money = 0;
    EXPECT_TRUE(SaveLoader::TryGetFromSavedData("money", money));
    EXPECT_EQ(money, 43);
}

}  // namespace
