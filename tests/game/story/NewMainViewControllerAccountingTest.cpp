/*
 * Checks the counters that grow with passage transitions and the two things they trigger: the
 * chapter completion event and the request for a review. Each test resumes a saved game at "A"
 * with chosen counters, walks between two passages a known number of times, and reads the log, the
 * statistics and the store. The chapter depends on `scenes`, which is saved and set back by a
 * restart, while the review depends on `scenesCount`, which belongs to one run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/story/StageFixture.h"

namespace {

using Engine::LogLevel;
using Game::Value;
using Testing::StoryBuilder;

// Passages that keep the pictures of each other, so every transition is a few frames.
class AccountingTest : public Testing::StageFixture {
protected:
    AccountingTest() {
        StoryBuilder story;
        for (const char* name : {"Start", "A", "B"}) {
            story.Passage(name)
                .Text(name)
                .Set("type", "none")
                .Set("background", "office")
                .Set("character", "kaily")
                .Done();
        }
        LoadStory(story);
    }

    // Resumes with the same background and character that the passages use, so the first move
    // changes no picture either. The log is cleared last, so later checks see just the lines of
    // the moves.
    void LaunchWith(const Testing::SavedEntries& more) {
        Testing::SavedEntries saved{{"name", Value(std::string("A"))},
                                    {"background", Value(std::string("office"))},
                                    {"character", Value(std::string("kaily"))}};
        saved.insert(saved.end(), more.begin(), more.end());
        Launch(saved);
        log_.Clear();
    }

    // Moves back and forth between "A" and "B", `count` times.
    void Moves(int count) {
        // A failed ASSERT leaves this helper but not the calling test. From "Start" the first move
        // goes to "B".
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Move(Controller().currentLevel == "B" ? "A" : "B"));
        }
    }

    std::vector<std::string> Chapters() const { return LinesWith(LogLevel::Info, "chapter_completion"); }
    int ReviewRequests() const { return stage_.review->ReviewClient()->RequestCount(); }
};

struct ChapterCase {
    std::int32_t timersCount;
    std::int32_t scenes;  // the count that completes the chapter
};

class ChapterTest : public AccountingTest, public testing::WithParamInterface<ChapterCase> {};

// Starts two short of the threshold. With the case {0, 30} the saved count is 28: the first move
// gives 29 and no event, the second gives 30 and the event, and three more give 33 without a
// second one.
TEST_P(ChapterTest, TheChapterCompletesOnTheTransitionThatReachesItsSceneCount) {
    const ChapterCase& c = GetParam();
    LaunchWith({{"scenes", Value(c.scenes - 2)}, {"timersCount", Value(c.timersCount)}});

    Moves(1);
    EXPECT_TRUE(Chapters().empty());
    Moves(1);  // to "A", the scene count is reached
    EXPECT_EQ(Chapters(), std::vector<std::string>{"Analytics event \"chapter_completion\" level=\"A\""});
    EXPECT_EQ(Statistics().chapter_completed, 1);
    Moves(3);
    EXPECT_EQ(Chapters().size(), 1u);
    EXPECT_EQ(Controller().scenes, c.scenes + 3);
    EXPECT_EQ(Controller().timersCount, c.timersCount);  // no flow but the restart changes it
}

INSTANTIATE_TEST_SUITE_P(Table, ChapterTest,
                         testing::Values(ChapterCase{0, 30}, ChapterCase{1, 22}, ChapterCase{2, 16}));

TEST_F(AccountingTest, OnlyARestartLetsTheChapterCompleteAgain) {
    // No timersCount is saved here; the first move takes the count from 29 to 30 and completes the
    // chapter.
    LaunchWith({{"scenes", Value(std::int32_t{29})}});
    Moves(1);
    ASSERT_EQ(Chapters().size(), 1u);
    Moves(40);
    ASSERT_EQ(Chapters().size(), 1u);

    ASSERT_TRUE(Move("Start"));  // scenes back to 0, and 1 with the restart's own transition
    // Twenty-eight moves bring the count from 1 to 29, one short of the threshold again.
    Moves(28);
    EXPECT_EQ(Chapters().size(), 1u);
    Moves(1);
    EXPECT_EQ(Chapters().size(), 2u);
    EXPECT_EQ(Statistics().chapter_completed, 2);
}

TEST_F(AccountingTest, AChapterIndexOutsideTheTableCompletesNothingAndPlayGoesOn) {
    // One index just below the table, one just past its last tested entry 2, and one far away.
    // Thirty-five moves pass the highest threshold tested, 30, so a completion would have shown.
    for (std::int32_t timersCount : {-1, 3, 1000}) {
        LaunchWith({{"scenes", Value(std::int32_t{0})}, {"timersCount", Value(timersCount)}});
        Moves(35);
        EXPECT_TRUE(Chapters().empty()) << timersCount;
        EXPECT_TRUE(log_.Messages(LogLevel::Error).empty()) << timersCount;
        EXPECT_EQ(Controller().scenes, 35);
    }
}

TEST_F(AccountingTest, TheReviewIsAskedForAtTheEndOfTheEighthTransitionOfARun) {
    LaunchWith({});
    Moves(3);
    ASSERT_TRUE(Move("Start"));  // a restart is a transition of the run too
    Moves(3);
    // Seven transitions have each added two to the run's count, one of them at the start of the
    // transition, which is why the eighth shows 15 while still running.
    ASSERT_EQ(Controller().scenesCount, 14);
    EXPECT_EQ(ReviewRequests(), 0);

    // The eighth: the run's scene count is 15 from its start, yet nothing is asked until its end.
    ASSERT_TRUE(Controller().SetLevel("B"));
    ASSERT_EQ(Controller().scenesCount, 15);
    // The checks come before each step, so they cover the frames in which the transition is still
    // running and not the one that ends it.
    while (Controller().TransitionRunning()) {
        EXPECT_FALSE(Saved<bool>("review"));
        EXPECT_EQ(ReviewRequests(), 0);
        Step();
    }
    EXPECT_TRUE(Saved<bool>("review"));
    EXPECT_TRUE(Controller().isReview);
    EXPECT_EQ(ReviewRequests(), 1);
    // The launch follows the request some frames later, so a few steps are needed before both
    // lines are in the log.
    Step(3);
    EXPECT_EQ(
        LinesWith(LogLevel::Info, "In-app review"),
        (std::vector<std::string>{"In-app review: flow 1 requested", "In-app review: flow 1 launched"}));

    Moves(10);
    EXPECT_EQ(ReviewRequests(), 1);
}

TEST_F(AccountingTest, ARunAfterTheReviewWasAskedForNeverAsksAgain) {
    // The saved flag is read back at launch, so the condition met at the eighth transition finds
    // the review already asked for.
    LaunchWith({{"review", Value(true)}});
    ASSERT_TRUE(Controller().isReview);

    Moves(20);

    EXPECT_EQ(ReviewRequests(), 0);
    EXPECT_TRUE(LinesWith(LogLevel::Info, "In-app review").empty());
}

}  // namespace
