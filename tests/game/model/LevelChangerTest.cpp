/*
 * Follows a passage from the level store into the values that depend on it. ChangeLevel looks the
 * passage up by name, hands its members to the values registered under the same keys, and records
 * every member in playerValues with a log line for each. The fixture parses a two-passage story,
 * moves the levels into a LevelsData, links the changer to it and runs a step. Office and Street
 * share some keys and differ in others, which shows both replacement and absence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonDocument.h"
#include "game/model/Background.h"
#include "game/model/Character.h"
#include "game/model/LevelChanger.h"
#include "game/model/PlayerValues.h"
#include "game/model/SpeakingCharacter.h"
#include "game/story/LevelsData.h"
#include "game/story/ParserJSONToLevel.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::LogLevel;

// A level changer over a two-passage store, after its first frame.
class LevelChangerTest : public Testing::RuntimeFixture {
protected:
    LevelChangerTest() {
        auto parsed = Game::ParserJSONToLevel::ParseJSONToLevel(
            R"({"passages": [{"name": "Office", "text": "Desk.", "background": "office"},
                             {"name": "Street", "background": "street", "speaking_character": "Ann"}]})",
            "story");
        // Takes a share in the parsed document before the levels are moved to the store, so the
        // document lives as long as the fixture.
        story_ = parsed.Value().document;
        Build("NewGame", [&](Engine::Scene& scene) {
            Engine::Object& model = scene.CreateObject("Model");
            auto& store = model.CreateChild("LevelsData").AddComponent<Game::LevelsData>();
            store.levels = std::move(parsed.Value().levels);
            changer_ = &model.CreateChild("LevelChanger").AddComponent<Game::Model::LevelChanger>();
            changer_->levelsData = &store;
        });
        Step();
    }

    std::shared_ptr<const Engine::JsonDocument> story_;
    Game::Model::LevelChanger* changer_ = nullptr;
};

TEST_F(LevelChangerTest, BeforeItsFirstFrameTheRegistryHoldsTheThreeValuesByTheirKeys) {
    ASSERT_EQ(changer_->changeableWithLevel.size(), 3u);
    // The registry holds plain pointers to the very objects that the changer owns, so a change
    // made through a key is seen through the member too.
    EXPECT_EQ(changer_->changeableWithLevel.at("background"), changer_->background.get());
    EXPECT_EQ(changer_->changeableWithLevel.at("character"), changer_->character.get());
    EXPECT_EQ(changer_->changeableWithLevel.at("speaking_character"), changer_->speakingCharacter.get());
    EXPECT_TRUE(changer_->playerValues->values.Empty());
}

TEST_F(LevelChangerTest, APassageChangesItsRegisteredValuesAndRecordsEveryMemberInOrder) {
    // Drops what the setup logged, because the info messages are compared as a complete list
    // further down.
    log_.Clear();
    changer_->ChangeLevel("Office");

    EXPECT_EQ(changer_->background->CurrentValue().GetString(), "office");
    // Office has no "character" member, so that value is still missing instead of becoming an
    // empty string.
    EXPECT_TRUE(changer_->character->CurrentValue().IsMissing());
    std::vector<std::string> keys;
    for (const auto& [key, value] : changer_->playerValues->values) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "text", "background"}));
    EXPECT_EQ(log_.Messages(LogLevel::Info),
              (std::vector<std::string>{"KEY = name\nVALUE = \"Office\"", "KEY = text\nVALUE = \"Desk.\"",
                                        "KEY = background\nVALUE = \"office\""}));

    // A later passage takes the key's old place with its own value.
    changer_->ChangeLevel("Street");
    EXPECT_EQ(changer_->background->CurrentValue().GetString(), "street");
    EXPECT_EQ(changer_->speakingCharacter->CurrentValue().GetString(), "Ann");
    EXPECT_EQ(changer_->playerValues->values.Find("name")->GetString(), "Street");
    EXPECT_EQ(changer_->playerValues->values.At(0).first, "name");
}

// Identity of the JSON node decides, not its text. The first call sets the value and runs the
// action, and the second sees the same node and does nothing, so the count stays 1. An equal
// "office" from a separately parsed story is another node and brings it to 2.
TEST_F(LevelChangerTest, TryChangeActsOnlyForAnotherNodeEvenOfEqualContent) {
    Engine::JsonValue office = changer_->levelsData->GetLevel("Office").Value()["background"];
    int actions = 0;
    auto count = [&actions] { ++actions; };

    changer_->background->TryChange(office, count);
    changer_->background->TryChange(office, count);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(changer_->background->CurrentValue().SameNode(office));

    auto other = Game::ParserJSONToLevel::ParseJSONToLevel(
        R"({"passages": [{"name": "Office", "background": "office"}]})", "copy");
    Engine::JsonValue equal = other.Value().levels.Find("Office")->operator[]("background");
    changer_->background->TryChange(equal, count);
    EXPECT_EQ(actions, 2);
    EXPECT_TRUE(changer_->background->CurrentValue().SameNode(equal));
}

// The lookup has to fail before anything is written: the background from Office and its three
// recorded members (name, text, background) are all still there after the exception.
TEST_F(LevelChangerTest, AMissingPassageChangesNothing) {
    changer_->ChangeLevel("Office");
    EXPECT_ANY_THROW(changer_->ChangeLevel("Nowhere"));
    EXPECT_EQ(changer_->background->CurrentValue().GetString(), "office");
    EXPECT_EQ(changer_->playerValues->values.Size(), 3u);
}

}  // namespace
