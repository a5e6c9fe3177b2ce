/*
 * Checks how the background changes its picture: the new one is shown at once, then the image
 * drifts left to -100 and swings back to 0. The fixture builds the background on the passage
 * "Intro", and the tests run the sequence from SetBackground frame by frame. Asking for the
 * picture already on show does nothing, except on the passage "Start".
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/presentation/Background.h"
#include "tests/game/presentation/PresentationFixture.h"

namespace {

using Engine::Ease;

constexpr int driftFrames = 60;   // 1 s out to -100
constexpr int returnFrames = 90;  // 1.5 s back to 0

class BackgroundTest : public Testing::PresentationFixture {
protected:
    BackgroundTest() {
        Build("Game", [&](Engine::Scene& scene) {
            Engine::Object& object = scene.CreateObject("Background");
            background_ = &object.AddComponent<Game::Background>();
            background_->background = &object.AddComponent<Engine::Image>();
            background_->onStartPassage = StartPassage();
        });
        OnPassage("Intro");
    }
    float X() const { return background_->Rect().anchoredPosition.x; }

    Game::Background* background_ = nullptr;
    std::shared_ptr<const Engine::Picture> office_ = MakePicture("office");
};

TEST_F(BackgroundTest, ANewPictureIsShownAtOnceAndSwingsOutAndBack) {
    background_->Rect().anchoredPosition.x = 37;  // wherever it was, the swing ends at rest
    Engine::SequenceHandle swing = Runtime().StartSequence(background_->SetBackground(office_));
    EXPECT_EQ(background_->background->sprite, office_);

    for (int frame = 1; frame <= driftFrames + returnFrames; ++frame) {
        Step();
        // The sequence must still run on each frame before the 150th; the check after the loop
        // makes sure that it ended there.
        ASSERT_TRUE(swing.IsRunning() || frame == driftFrames + returnFrames) << frame;
        const float expected = frame <= driftFrames
                                   ? Eased(37, -100, Ease::OutQuad, frame, driftFrames)
                                   : Eased(-100, 0, Ease::OutBack, frame - driftFrames, returnFrames);
        // At frame 30 the out-quad curve has covered three quarters of the way from 37 to -100, so
        // x is about -65.75.
        EXPECT_NEAR(X(), expected, 1e-3) << frame;
    }
    EXPECT_FALSE(swing.IsRunning());
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(BackgroundTest, ThePictureAlreadyShownEndsAtOnceExceptOnStart) {
    background_->background->sprite = office_;

    EXPECT_EQ(FramesUntilDone(background_->SetBackground(office_)), 0);
    EXPECT_FLOAT_EQ(X(), 0);
    // Equal content in another picture object is a change.
    EXPECT_EQ(FramesUntilDone(background_->SetBackground(MakePicture("office"))), driftFrames + returnFrames);

    OnPassage("Start");
    // The call above left another picture object on show, so the same one has to be put back for
    // this case.
    background_->background->sprite = office_;
    Engine::SequenceHandle swing = Runtime().StartSequence(background_->SetBackground(office_));
    Step(driftFrames);
    // Reaching -100 shows that the swing really ran, since x would have stayed at 0 otherwise.
    EXPECT_NEAR(X(), -100, 1e-3);
    Step(returnFrames);
    EXPECT_FALSE(swing.IsRunning());
    EXPECT_EQ(background_->background->sprite, office_);
}

}  // namespace
