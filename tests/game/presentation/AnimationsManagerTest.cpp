/*
 * Checks frame animations, both played through the manager by object name and played directly. The
 * shared fixture builds an object with an image and a controller holding pictures named frame_0,
 * frame_1 and so on, and reads back the name of the one on show. The manager test fixes which
 * objects can be found by name; the others step the runtime at 60 frames per second and compare
 * the picture on show with the one due at that time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/presentation/AnimationController.h"
#include "game/presentation/AnimationsManager.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::LogLevel;
using Game::AnimationController;
using Game::AnimationsManager;

std::vector<std::shared_ptr<const Engine::Picture>> Frames(int count) {
    std::vector<std::shared_ptr<const Engine::Picture>> frames;
    for (int i = 0; i < count; ++i) {
        auto picture = std::make_shared<Engine::Picture>();
        picture->name = "frame_" + std::to_string(i);
        frames.push_back(std::move(picture));
    }
    return frames;
}

class AnimationsManagerTest : public Testing::RuntimeFixture {
protected:
    // A frame animation on a new object named `name`, with an image on the object.
    AnimationController& AddAnimation(Engine::Scene& scene, const std::string& name, int frames) {
        Engine::Object& object = scene.CreateObject(name);
        object.AddComponent<Engine::Image>();
        auto& animation = object.AddComponent<AnimationController>();
        animation._frames = Frames(frames);
        return animation;
    }
    static Engine::Image& ImageOf(AnimationController& animation) {
        // The result is dereferenced without a check, so the object must have been made by
        // AddAnimation, which adds the image.
        return *animation.GetObject().GetComponent<Engine::Image>();
    }
    // The frame shown, or "hidden".
    static std::string Shown(AnimationController& animation) {
        const Engine::Image& image = ImageOf(animation);
        // An enabled image must hold a sprite here, because its name is read without a check; a
        // hidden one may have none.
        return image.enabled ? image.sprite->name : "hidden";
    }
};

TEST_F(AnimationsManagerTest, PlaysByObjectNameWhatWasActiveWhenTheManagerWasMade) {
    AnimationController* coins = nullptr;
    AnimationController* stars = nullptr;
    AnimationController* twin = nullptr;
    Engine::Scene& scene = Build("Game", [&](Engine::Scene& built) {
        coins = &AddAnimation(built, "PlusMoney", 2);
        // Same name as the first object: the one registered first keeps the name, and this one
        // causes the warning expected below and never plays.
        twin = &AddAnimation(built, "PlusMoney", 2);
        stars = &AddAnimation(built, "Stars", 2);
        // Inactive while the manager is made, so it is not registered; activating it later, as
        // done below, does not make up for that.
        stars->GetObject().SetActive(false);
    });
    // Renamed after the scene was built: registered under the name it was built with.
    coins->GetObject().SetName("Renamed");

    AnimationsManager& manager = AnimationsManager::Instance(Runtime());
    EXPECT_EQ(manager.GetObject().Name(), "AnimationsManager");
    EXPECT_EQ(&AnimationsManager::Instance(Runtime()), &manager);
    EXPECT_EQ(log_.Messages(LogLevel::Warning),
              std::vector<std::string>{"AnimationController with name PlusMoney is already registered."});

    // Added after the manager exists, so Play cannot find it even though it is active.
    AnimationController& late = AddAnimation(scene, "Late", 2);
    stars->GetObject().SetActive(true);
    for (const char* name : {"PlusMoney", "Stars", "Late", "Nothing"}) {
        manager.Play(name);
    }
    EXPECT_EQ(Shown(*coins), "frame_0");
    EXPECT_EQ(Shown(*twin), "hidden");
    EXPECT_EQ(Shown(*stars), "hidden");
    EXPECT_EQ(Shown(late), "hidden");
    // The whole list is compared, so Play must log one error for each unknown name, in call order,
    // and none for PlusMoney.
    EXPECT_EQ(
        log_.Messages(LogLevel::Error),
        (std::vector<std::string>{"[AnimationsManager] No AnimationController found with name: Stars",
                                  "[AnimationsManager] No AnimationController found with name: Late",
                                  "[AnimationsManager] No AnimationController found with name: Nothing"}));
}

struct FrameCase {
    // Scales the base rate of 25 animation frames per second.
    float speed;
    int displayFramesToEnd;  // at 60 frames per second
};

class FrameAnimationTest : public AnimationsManagerTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(FrameAnimationTest, EachFrameStaysOneFrameTimeThenTheImageHides) {
    const FrameCase& c = GetParam();
    AnimationController* animation = nullptr;
    Build("Game", [&](Engine::Scene& scene) { animation = &AddAnimation(scene, "Anim", 10); });
    animation->_speed = c.speed;
    ASSERT_EQ(Shown(*animation), "hidden");

    animation->Play();
    const double frameSeconds = 1.0 / (25.0 * c.speed);
    // Runs two display frames past the end, to see that the image stays hidden and the animation
    // does not loop.
    for (int displayFrame = 0; displayFrame <= c.displayFramesToEnd + 2; ++displayFrame) {
        // The small addition keeps rounding from dropping a frame: at speed 1, display frame 12
        // gives 12 / 60 * 25 = 5, which could come out just under 5 and be cut to 4.
        const auto index = static_cast<int>(displayFrame / 60.0 / frameSeconds + 1e-9);
        EXPECT_EQ(Shown(*animation), index < 10 ? "frame_" + std::to_string(index) : "hidden")
            << displayFrame;
        // Stepping after the check makes display frame 0 the picture that Play shows at once.
        Step();
    }
}

// Ten frames at speed 1 last 10 / 25 = 0.4 s, which is 24 display frames; double speed halves that
// to 12 and half speed doubles it to 48.
INSTANTIATE_TEST_SUITE_P(Speeds, FrameAnimationTest,
                         testing::Values(FrameCase{1, 24}, FrameCase{2, 12}, FrameCase{0.5f, 48}));

TEST_F(AnimationsManagerTest, PlayingAgainRestartsFromTheFirstFrameAndNoFramesShowNothing) {
    AnimationController* animation = nullptr;
    AnimationController* empty = nullptr;
    Build("Game", [&](Engine::Scene& scene) {
        animation = &AddAnimation(scene, "Anim", 10);
        empty = &AddAnimation(scene, "Empty", 0);
    });
    animation->Play();
    Step(12);
    ASSERT_EQ(Shown(*animation), "frame_5");

    animation->Play();
    EXPECT_EQ(Shown(*animation), "frame_0");
    // Counted from the restart, 23 / 60 * 25 is about 9.6, hence frame_9, and the next step ends
    // the run. The first run would have ended 12 steps after the restart.
    Step(23);
    EXPECT_EQ(Shown(*animation), "frame_9");
    Step();
    EXPECT_EQ(Shown(*animation), "hidden");  // the first run, cut short, does not hide it early or late

    empty->Play();
    Step();
    EXPECT_EQ(Shown(*empty), "hidden");
}

}  // namespace
