#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/story/StageFixture.h"

namespace {

using Game::Value;
using Testing::StoryBuilder;

// One frame of the stage as the player sees it.
struct Frame {
    std::string backgroundPicture;
    float backgroundX;
    float leftX;
    float rightX;
    float panelY;
    std::string leftPicture;
    std::string rightPicture;
    float rightAlpha;
    bool running;
};

std::string NameOf(const Engine::Image& image) {
    return image.sprite ? image.sprite->name : "<none>";
}

// From "Hub" (background "office", "kaily" on the right) to one of these, each with its own case of change.
class TransitionTest : public Testing::StageFixture {
protected:
    TransitionTest() {
        StoryBuilder story;
        story.Passage("Hub")
            .Text("Hub")
            .Set("type", "right")
            .Set("background", "office")
            .Set("character", "kaily")
            .Done();
        story.Passage("Street")
            .Text("Street")
            .Set("type", "right")
            .Set("background", "street")
            .Set("character", "kaily")
            .Done();
        story.Passage("Smile")
            .Text("Smile")
            .Set("type", "right")
            .Set("background", "office")
            .Set("character", "kaily_happy")
            .Done();
        story.Passage("MeetLeft")
            .Text("Meet")
            .Set("type", "left")
            .Set("background", "office")
            .Set("character", "Ann")
            .Done();
        story.Passage("MeetOff")
            .Text("Meet")
            .Set("type", "none")
            .Set("background", "office")
            .Set("character", "Ann")
            .Done();
        story.Passage("Same")
            .Text("Same")
            .Set("type", "none")
            .Set("background", "office")
            .Set("character", "kaily")
            .Done();
        LoadStory(story);
        Launch({{"name", Value(std::string("Hub"))},
                {"background", Value(std::string("office"))},
                {"character", Value(std::string("kaily"))}});
    }

    Frame Look() const {
        return {NameOf(*stage_.backgroundImage),
                stage_.background->Rect().anchoredPosition.x,
                stage_.left->Rect().anchoredPosition.x,
                stage_.right->Rect().anchoredPosition.x,
                stage_.actionPanel->Rect().anchoredPosition.y,
                NameOf(*stage_.left),
                NameOf(*stage_.right),
                stage_.right->color.a,
                stage_.controller->TransitionRunning()};
    }

    // Frame 0 is right after SetLevel; then one entry per stepped frame until the transition has ended.
    std::vector<Frame> MoveAndTrace(const std::string& passage) {
        EXPECT_TRUE(Controller().SetLevel(passage));
        std::vector<Frame> frames{Look()};
        while (frames.back().running && frames.size() < 2000) {
            Step();
            frames.push_back(Look());
        }
        return frames;
    }

    static int FirstFrame(const std::vector<Frame>& frames, auto predicate) {
        auto found = std::find_if(frames.begin(), frames.end(), predicate);
        return found == frames.end() ? -1 : static_cast<int>(found - frames.begin());
    }
};

TEST_F(TransitionTest, ResumeShowsTheSavedPassageWithItsPictures) {
    const Frame now = Look();
    EXPECT_EQ(now.backgroundPicture, "office");
    EXPECT_EQ(now.rightPicture, "kaily");
    EXPECT_FLOAT_EQ(now.rightX, 50);
    EXPECT_FLOAT_EQ(now.backgroundX, 0);
    EXPECT_EQ(stage_.mainText->text, "Hub");
    EXPECT_FALSE(stage_.startPanel->ActiveSelf());
}

TEST_F(TransitionTest, NewBackgroundPanelDownCharactersOutThenSwingThenEnterAndPanelUp) {
    const std::vector<Frame> frames = MoveAndTrace("Street");

    // The characters leave and the panel goes down together, in 0.5 s, before the background changes.
    EXPECT_FLOAT_EQ(frames[30].leftX, -1000);
    EXPECT_FLOAT_EQ(frames[30].rightX, 1500);
    EXPECT_FLOAT_EQ(frames[30].panelY, -2000);
    EXPECT_EQ(frames[30].backgroundPicture, "office");
    const int shown = FirstFrame(frames, [](const Frame& f) { return f.backgroundPicture == "street"; });
    ASSERT_GT(shown, 30);
    EXPECT_LE(shown, 33);  // the picture load takes a frame or two

    // The swing: 1 s out to -100 and 1.5 s back, then one frame, then the character's 0.5 s entry.
    EXPECT_NEAR(frames[static_cast<std::size_t>(shown + 60)].backgroundX, -100, 0.01);
    const int end = static_cast<int>(frames.size()) - 1;
    EXPECT_GE(end - shown, 150 + 1 + 30);
    EXPECT_LE(end - shown, 150 + 1 + 30 + 2);
    EXPECT_FLOAT_EQ(frames.back().backgroundX, 0);
    EXPECT_FLOAT_EQ(frames.back().rightX, 50);
    EXPECT_EQ(frames.back().rightPicture, "kaily");
    // The panel stays down until the very end, then comes back up within 0.5 s.
    EXPECT_FLOAT_EQ(frames[static_cast<std::size_t>(end - 1)].panelY, -2000);
    Step(30);
    EXPECT_FLOAT_EQ(Look().panelY, 0);
    EXPECT_EQ(Controller().backgroundName, "street");
}

TEST_F(TransitionTest, SamePersonNewMoodCrossfadesInPlace) {
    const std::vector<Frame> frames = MoveAndTrace("Smile");

    for (const Frame& frame : frames) {
        EXPECT_FLOAT_EQ(frame.rightX, 50);  // never leaves the stage
        EXPECT_FLOAT_EQ(frame.panelY, 0);
        EXPECT_FLOAT_EQ(frame.backgroundX, 0);
    }
    const int faded = FirstFrame(frames, [](const Frame& f) { return f.rightPicture == "kaily_happy"; });
    ASSERT_GT(faded, 0);
    // The old picture fades out in-cubic over 0.5 s (30 frames), then takes the new one at full opacity.
    auto inCubicLeft = [](double t) { return static_cast<float>(1 - std::pow(t, 3)); };
    EXPECT_NEAR(frames[static_cast<std::size_t>(faded - 15)].rightAlpha, inCubicLeft(0.5), 1e-4);
    EXPECT_NEAR(frames[static_cast<std::size_t>(faded - 1)].rightAlpha, inCubicLeft(29.0 / 30), 1e-4);
    EXPECT_EQ(frames[static_cast<std::size_t>(faded - 1)].rightPicture, "kaily");
    EXPECT_FLOAT_EQ(frames[static_cast<std::size_t>(faded)].rightAlpha, 1);
    EXPECT_FLOAT_EQ(stage_.rightSecond->color.a, 0);
    // The crossfade (0.5 s), one frame, then the "right" entry in place (0.5 s).
    EXPECT_GE(frames.size() - 1, 30u + 1 + 30);
    EXPECT_LE(frames.size() - 1, 30u + 1 + 30 + 3);
    EXPECT_EQ(Controller().characterName, "kaily_happy");
}

TEST_F(TransitionTest, AnotherPersonLeavesAndTheNewOneEntersOnItsSide) {
    const std::vector<Frame> frames = MoveAndTrace("MeetLeft");

    EXPECT_FLOAT_EQ(frames[30].rightX, 1500);
    EXPECT_FLOAT_EQ(frames[30].leftX, -1000);
    EXPECT_FLOAT_EQ(frames.back().leftX, -50);
    EXPECT_EQ(frames.back().leftPicture, "Ann");
    EXPECT_FLOAT_EQ(frames.back().rightX, 1500);
    EXPECT_EQ(frames.back().backgroundPicture, "office");
    for (const Frame& frame : frames) {
        EXPECT_FLOAT_EQ(frame.panelY, 0);  // only a new background sends the panel down
    }
    EXPECT_GE(frames.size() - 1, 30u + 1 + 30);
    EXPECT_LE(frames.size() - 1, 30u + 1 + 30 + 3);
}

TEST_F(TransitionTest, AnotherPersonWithoutASideLeavesTheStageEmpty) {
    const std::vector<Frame> frames = MoveAndTrace("MeetOff");

    EXPECT_FLOAT_EQ(frames.back().rightX, 1500);
    EXPECT_FLOAT_EQ(frames.back().leftX, -1000);
    EXPECT_EQ(frames.back().leftPicture, "<none>");
    EXPECT_LE(frames.size() - 1, 30u + 1 + 2);
    EXPECT_EQ(Controller().characterName, "Ann");
}

TEST_F(TransitionTest, NothingChangesOnlyTheTextMoves) {
    const std::vector<Frame> frames = MoveAndTrace("Same");

    EXPECT_LE(frames.size() - 1, 3u);
    EXPECT_FLOAT_EQ(frames.back().rightX, 50);
    EXPECT_FLOAT_EQ(frames.back().backgroundX, 0);
    EXPECT_FLOAT_EQ(frames.back().panelY, 0);
    EXPECT_EQ(stage_.mainText->text, "Same");
}

}  // namespace
