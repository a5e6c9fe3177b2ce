/*
 * Checks the two components that hold a JSON document given to them by the scene: a lookup by path
 * in the city document and a load of the story's passages. A second city holder must remove
 * itself, and broken or absent documents must give an empty result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/choices/Loader.h"
#include "game/choices/LoaderCity.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::LogLevel;

std::shared_ptr<const Engine::TextAsset> Asset(std::string name, std::string text) {
    return std::make_shared<const Engine::TextAsset>(Engine::TextAsset{std::move(name), std::move(text)});
}

class LoaderTest : public Testing::RuntimeFixture {};

TEST_F(LoaderTest, HoldersReadTheDocumentTheSceneGaveThemAndOnlyOneOfEachStays) {
    // The message about the first building is logged at debug level, so the minimum is lowered
    // before the scene is built.
    Engine::Log::SetMinimumLevel(LogLevel::Debug);
    Game::LoaderCity* city = nullptr;
    Game::Loader* loader = nullptr;
    Build("Holders", [&](Engine::Scene& scene) {
        city = &scene.CreateObject("City").AddComponent<Game::LoaderCity>();
        city->textAsset =
            Asset("JSON_City",
                  R"({"city_1": {"building_1": {"BuildingOptions": {"BuildingImageName": "tower"}}}})");
        scene.CreateObject("SecondCity").AddComponent<Game::LoaderCity>();
        loader = &scene.CreateObject("Loader").AddComponent<Game::Loader>();
        loader->textAsset = Asset("Story", R"({"passages": [{"name": "Start"}]})");
    });
    Step();
    // The lookup at creation reads the first building's picture.
    EXPECT_EQ(log_.Messages(LogLevel::Debug),
              std::vector<std::string>{"The first building's picture is \"tower\""});
    EXPECT_EQ(Game::LoaderCity::instance.Get(), city);
    EXPECT_EQ(Runtime().FindObjectOfType<Game::LoaderCity>(), city) << "the second holder destroyed itself";

    // The two failures differ: a path that leads nowhere gives a value that is missing, while a
    // document that cannot be parsed gives no value at all, as below.
    EXPECT_TRUE(city->Get({"city_1", "building_9"})->IsMissing());
    EXPECT_EQ(loader->Load()->Size(), 1u);

    // The replaced text takes effect at the next lookup, so Get does not answer from what it
    // parsed earlier.
    city->textAsset = Asset("JSON_City", "{ broken");
    EXPECT_FALSE(city->Get({"city_1"}).has_value());
    ASSERT_EQ(log_.Messages(LogLevel::Error).size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests the
    // beginning of the message and leaves the parser's wording open.
    EXPECT_EQ(log_.Messages(LogLevel::Error)[0].rfind("JSON_City: line 1", 0), 0u)
        << log_.Messages(LogLevel::Error)[0];
    loader->textAsset = nullptr;
    EXPECT_FALSE(loader->Load().has_value());
}

}  // namespace
