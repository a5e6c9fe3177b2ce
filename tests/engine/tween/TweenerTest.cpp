/*
 * Drives tweens frame by frame through the runtime and checks where they leave one object's x
 * position. The expected numbers rest on 60 frames to a second, so Step(30) is half a second.
 * Besides plain playback, the tests cover delays, killing, awaiting a tween from a sequence, time
 * scale, and the pace a tween takes from whatever started it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/tween/Tweener.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Ease;
using Engine::Tween;

class TweenerTest : public Testing::RuntimeFixture {
protected:
    TweenerTest() {
        Build("Main", [&](Engine::Scene& scene) { object = &scene.CreateObject("target"); });
    }
    // The lambdas capture a local reference by reference, which binds them to the transform
    // itself, so they stay valid after this returns for as long as the object lives. The same
    // transform is the tween's target, which is what KillTweensOf looks for.
    Tween AnimateX(float to, double seconds) {
        auto& rect = object->Rect();
        return Runtime().Tweens().To<float>(
            rect, [&rect] { return rect.anchoredPosition.x; },
            [&rect](float x) { rect.anchoredPosition.x = x; }, to, seconds);
    }
    float X() const { return object->Rect().anchoredPosition.x; }
    Engine::Object* object = nullptr;
};

TEST_F(TweenerTest, DefaultEaseIsOutQuadAndTheEndValueIsExact) {
    Tween tween = AnimateX(100, 1.0);
    Step(30);
    // Halfway through, OutQuad gives 0.75, so x is about 75 where a linear tween would be at 50.
    EXPECT_NEAR(X(), 100 * Engine::Evaluate(Ease::OutQuad, 0.5f), 1e-3);
    Step(30);
    EXPECT_EQ(X(), 100);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenerTest, DelayReadsTheStartValueWhenTheTweenBegins) {
    int completed = 0;
    AnimateX(10, 0.5).SetDelay(0.5).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Step(15);
    object->Rect().anchoredPosition.x = 5;  // moved by someone else before the tween begins
    Step(15);
    EXPECT_FLOAT_EQ(X(), 5);
    Step(15);
    // Halfway from 5 to 10 is 7.5. Had the start value been read when the tween was created, x
    // would be 5 here.
    EXPECT_NEAR(X(), 7.5, 1e-4);
    Step(15);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenerTest, KilledTweenStopsWhereItIsAndItsWaiterResumes) {
    int completed = 0;
    // Starts as true so that false at the end proves the waiter resumed and was told the tween did
    // not complete.
    bool outcome = true;
    Tween tween = AnimateX(100, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
    // named variable that outlives the sequence.
    auto waiter = [&]() -> Engine::Task<> { outcome = co_await tween; };
    Runtime().StartSequence(waiter());
    Step(30);
    Runtime().Tweens().KillTweensOf(object->Rect());
    float stopped = X();
    Step(30);
    EXPECT_EQ(X(), stopped);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(outcome);
}

TEST_F(TweenerTest, ATweenEndsNoLaterThanAWaitOfTheSameLengthBegunWithIt) {
    std::vector<float> seen;
    auto sequence = [&]() -> Engine::Task<> {
        AnimateX(50, 0.5);
        co_await Engine::WaitForSeconds{0.5};
        seen.push_back(X());
    };
    Runtime().StartSequence(sequence());
    Step(30);
    // The sequence reads x as soon as its wait ends, so the tween must already have written its
    // exact final value by then.
    EXPECT_EQ(seen, (std::vector<float>{50}));
}

TEST_F(TweenerTest, TimeScaleZeroFreezesAndADestroyedTargetEndsTheTween) {
    Tween tween = AnimateX(100, 1.0);
    Runtime().SetTimeScale(0);
    // Two seconds of frames, twice the tween's length, must not move x at all.
    Step(120);
    EXPECT_EQ(X(), 0);
    Runtime().SetTimeScale(1);
    Runtime().Destroy(*object);
    Step(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Runtime().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenerTest, ATweenRunsAtThePaceOfTheSequenceOrTweenThatStartedItAndChangesSpeedWithoutAJump) {
    auto& rect = object->Rect();
    auto sequence = [&]() -> Engine::Task<> {
        AnimateX(100, 1.0).SetEase(Ease::Linear).OnComplete([&] { AnimateX(0, 1.0).SetEase(Ease::Linear); });
        // Keeps the sequence running to the end of the test, so that its speed can still be
        // changed and inherited.
        co_await Engine::WaitForSeconds{10};
    };
    auto hurried = Runtime().StartSequence(sequence());
    // Started outside any sequence: scaled time.
    Runtime()
        .Tweens()
        .To<float>(
            rect, [&rect] { return rect.anchoredPosition.y; },
            [&rect](float y) { rect.anchoredPosition.y = y; }, 100, 1.0)
        .SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(X(), 25, 1e-3);
    hurried.SetSpeed(4);
    Step(1);
    // Only time after the change runs four times as fast: one frame adds 4/60 s, taking x from 25
    // to about 31.67.
    EXPECT_NEAR(X(), 25 + 100 * 4.0 / 60, 1e-3);
    Step(11);
    EXPECT_EQ(X(), 100) << "the remaining 0.75 s took 11.25 frames";
    EXPECT_NEAR(rect.anchoredPosition.y, 45, 1e-3);
    Step(15);
    // At speed 4, 15 frames make the full second back to 0; at normal speed x would still be 75.
    // The y tween has had 42 plain frames, hence 70.
    EXPECT_EQ(X(), 0) << "the tween its completion started kept the pace";
    EXPECT_NEAR(rect.anchoredPosition.y, 70, 1e-3);
}

}  // namespace
