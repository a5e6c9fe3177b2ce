#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/VectorAnimation.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/VectorAnimationImage.h"
#include "game/presentation/AnimationsManager.h"
#include "game/presentation/LottieAnimationController.h"
#include "tests/support/MovingSquareAnimation.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// A tenth of the canvas: one pixel for ten canvas units.
constexpr int width = 108;
constexpr int height = 192;

// The moving square's animation in a 1000 x 1000 rectangle at the canvas's centre, which is its 100 x 100
// pixels on the screen: the animation's (x, y) is the screen's pixel (4 + x, 46 + y).
class LottieAnimationControllerTest : public Testing::RuntimeFixture {
protected:
    LottieAnimationControllerTest() {
        Engine::Screen::SetSize({width, height});
        auto created = Engine::OffscreenRenderer::Create(width, height);
        EXPECT_TRUE(created) << (created ? "" : created.ErrorMessage());
        renderer_ = std::move(created).Value();
        Build("Game", [&](Engine::Scene& scene) {
            Engine::Object& object = scene.CreateObject("Square");
            object.Rect().sizeDelta = {1000, 1000};
            image_ = &object.AddComponent<Engine::Image>();
            auto& player = object.AddComponent<Engine::VectorAnimationImage>();
            auto parsed = Engine::VectorAnimation::Parse(Testing::MovingSquareAnimation(), "square");
            EXPECT_TRUE(parsed) << (parsed ? "" : parsed.ErrorMessage());
            player.animation = std::move(parsed).Value();
            object.AddComponent<Game::LottieAnimationController>()._animatedImage = &player;
        });
    }

    // Whether the animation's point (x, 50) shows red on the screen drawn now.
    bool RedAt(int x) {
        Engine::DrawList list;
        Engine::DrawListBuilder::Build(Runtime(), list);
        renderer_->Draw(list);
        const Engine::OffscreenRenderer::Pixel pixel = renderer_->PixelAt(4 + x, 46 + 50);
        return pixel.r > 200 && pixel.g < 50 && pixel.b < 50;
    }

    std::unique_ptr<Engine::OffscreenRenderer> renderer_;
    Engine::Image* image_ = nullptr;
};

TEST_F(LottieAnimationControllerTest, PlaysByNameAtItsOwnFrameRateThenHides) {
    EXPECT_FALSE(image_->enabled);
    EXPECT_FALSE(RedAt(20));
    Game::AnimationsManager::Instance(Runtime()).Play("Square");

    // The square spans x 10..50 on the first frame, 30.7..70.7 on frame 15 (0.5 s) and 50..90 on the last.
    struct Shown {
        int displayFrames;  // stepped at 60 frames per second since Play
        bool at20, at60, at80;
    };
    const Shown shown[] = {
        {0, true, false, false},
        {30, false, true, false},
        {59, false, true, true},
        {60, false, false, false},  // 1 s: the 30 frames are over and the image hides
    };
    int stepped = 0;
    for (const Shown& each : shown) {
        Step(each.displayFrames - stepped);
        stepped = each.displayFrames;
        EXPECT_EQ(RedAt(20), each.at20) << each.displayFrames;
        EXPECT_EQ(RedAt(60), each.at60) << each.displayFrames;
        EXPECT_EQ(RedAt(80), each.at80) << each.displayFrames;
    }
    EXPECT_FALSE(image_->enabled);
    EXPECT_EQ(image_->sprite, nullptr);
}

TEST_F(LottieAnimationControllerTest, ATimeScaleOfZeroHoldsTheFrame) {
    Game::AnimationsManager::Instance(Runtime()).Play("Square");
    Step(30);
    Runtime().SetTimeScale(0);
    Step(120);
    EXPECT_TRUE(RedAt(60));
    EXPECT_FALSE(RedAt(20));
    Runtime().SetTimeScale(1);
    Step(30);
    EXPECT_FALSE(image_->enabled);
}

}  // namespace
