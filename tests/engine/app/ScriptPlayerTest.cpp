#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ScriptPlayer.h"
#include "tests/support/StoryScreenFixture.h"

namespace {

// Endings have no buttons, so a settle waits its longest; keep that short.
const Engine::SettleOptions quickSettle{.settleSeconds = 0.5, .longestWaitSeconds = 3};

struct Case {
    std::vector<Engine::ScriptedOptions::Tap> taps;
    std::string error;  // empty: every tap played
    std::string lastPassage;
    int money;
};

// The player told after each frame, as the window's loop tells it: every tap waits for the screen to settle
// (the fake screen hides its choices while a passage comes in, so an early tap finds no button).
class ScriptPlayerTest : public Testing::StoryScreenFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ScriptPlayerTest, TapsEachChoiceOnceTheScreenSettlesAndStopsAfterTheLastOrAtOneNotShown) {
    const Case& given = GetParam();
    Engine::ScriptPlayer player(Runtime(), given.taps, quickSettle);
    int frames = 0;
    do {
        Step();
    } while (player.AfterFrame() && ++frames < 10'000);
    ASSERT_LT(frames, 10'000);
    EXPECT_EQ(player.Outcome() ? "" : player.Outcome().ErrorMessage(), given.error);
    EXPECT_EQ(screen_->CurrentPassage().name, given.lastPassage);
    EXPECT_EQ(screen_->money, given.money);
    EXPECT_FALSE(player.AfterFrame());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptPlayerTest,
    ::testing::Values(Case{{{"Go left"}, {"Back"}, {.caption = {}, .pick = 2}}, "", "Right", 70},
                      Case{{{"Go left"}, {"Go up"}, {"Back"}},
                           "No button \"Go up\" is on the screen (shown: \"Back\")",
                           "Left",
                           90}));

}  // namespace
