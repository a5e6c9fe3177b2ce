/*
 * Checks how the controller finds a passage by name and what it leaves behind when the name is not
 * in the story. GetLevel resolves the passage against the saved values into `level`,
 * TryGetLevelValue reads single values from it, and SetLevel builds a move on top. Stories are
 * written as plain JSON, and no test here needs a transition to run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/story/StoryControllerFixture.h"

namespace {

using Game::Value;

class PassageResolutionTest : public Testing::StoryControllerFixture {};

TEST_F(PassageResolutionTest, ResolvesAgainstTheSavedValuesAndLogsTheName) {
    // The condition asks for the value that the next line saves, so the text "U" is appended to
    // "T".
    LoadStory(R"([{"name": "Кафе", "text": "T", "if": [{"conditions": [{"you": "girl"}], "text": "U"}]}])");
    Save({{"you", Value(std::string("girl"))}});
    // Drops the lines written by loading, leaving just the name logged by the lookup.
    log_.Clear();
    ASSERT_TRUE(controller_->GetLevel("Кафе"));
    EXPECT_EQ(controller_->level.Text(), "TU");
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Info), std::vector<std::string>{"Кафе"});
}

TEST_F(PassageResolutionTest, AMissingPassageFailsAndKeepsTheLevel) {
    LoadStory(R"([{"name": "P", "text": "kept"}])");
    ASSERT_TRUE(controller_->GetLevel("P"));
    // The failed lookup must report its reason and leave the earlier passage in place.
    auto missing = controller_->GetLevel("Gone");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.ErrorMessage(), "The passage \"Gone\" is not in the story");
    EXPECT_EQ(controller_->level.Name(), "P");
    EXPECT_EQ(controller_->level.Text(), "kept");
}

TEST_F(PassageResolutionTest, TryGetLevelValueReadsOnlyTheRequestedKind) {
    LoadStory(R"([{"name": "Start", "money": 1500, "digits": "15", "review": true}])");
    ASSERT_TRUE(controller_->GetLevel("Start"));
    // The passage's values are text: nothing else is read from them, and nothing is converted.
    EXPECT_EQ(controller_->TryGetLevelValue<std::string>("money"), "1500");
    EXPECT_EQ(controller_->TryGetLevelValue<std::int32_t>("money"), 0);
    EXPECT_EQ(controller_->TryGetLevelValue<std::int32_t>("missing"), 0);
    EXPECT_EQ(controller_->TryGetLevelValue<std::string>("name"), "Start");
    // True in the JSON is kept as text, so reading it as a bool gives the default.
    EXPECT_FALSE(controller_->TryGetLevelValue<bool>("review"));
    EXPECT_EQ(std::get<std::string>(controller_->TryGetLevelValue<Value>("digits")), "15");
}

TEST_F(PassageResolutionTest, AMoveToAMissingPassageIsRefusedWithTheReason) {
    LoadStory(R"([{"name": "P", "text": "kept"}])");
    ASSERT_TRUE(controller_->GetLevel("P"));
    log_.Clear();
    for (const char* name : {"Gone", "Start"}) {
        // The two names differ in the returned value alone: "Start" yields true, but both log the
        // error and leave the level untouched.
        EXPECT_EQ(controller_->SetLevel(name), std::string(name) == "Start") << name;
        EXPECT_EQ(log_.Messages(Engine::LogLevel::Error),
                  std::vector<std::string>{"The passage \"" + std::string(name) + "\" is not in the story"});
        EXPECT_EQ(controller_->level.Name(), "P");
        // Still empty, because GetLevel fills `level` without setting the current passage.
        EXPECT_EQ(controller_->currentLevel, "");
        log_.Clear();
    }
}

}  // namespace
