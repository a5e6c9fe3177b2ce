/*
 * Drives coroutine sequences through a real Runtime, one simulated frame at a time, and checks
 * when they resume and where their results and failures go. StartSequence runs a sequence up to
 * its first wait, and Step then advances the given number of frames at 60 per second. Sequences
 * append to a trace, so the tests can compare both the order and the frame of what happened. The
 * coroutines are lambdas that capture by reference, so the variables they use have to outlive the
 * frames being stepped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/sequence/AsyncOperation.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::LogLevel;
using Engine::NextFrame;
using Engine::Task;
using Engine::WaitForSeconds;

class SchedulerTest : public Testing::RuntimeFixture {
protected:
    std::vector<std::string> trace;
    std::int64_t Frame() { return Runtime().Time().frameCount; }
};

TEST_F(SchedulerTest, SequenceRunsToItsFirstWaitAtOnceAndResumesOnLaterFrames) {
    // The lambda is kept in a variable because a coroutine reaches its captures through the lambda
    // object. Calling a temporary one would leave them dangling after the first wait.
    auto sequence = [&]() -> Task<> {
        trace.push_back("start@" + std::to_string(Frame()));
        co_await NextFrame{};
        trace.push_back("frame@" + std::to_string(Frame()));
        co_await WaitForSeconds{0.5};
        trace.push_back("half@" + std::to_string(Frame()));
    };
    auto handle = Runtime().StartSequence(sequence());
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0"}));
    Step(31);
    // 0.5 s at 60 frames per second is exactly 30 frames after the wait began on frame 1.
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "frame@1", "half@31"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(SchedulerTest, NestedSequencesReturnValuesAndCarryFailuresToTheirAwaiter) {
    // The value is a parameter, so it is copied into the coroutine and is still there after the
    // wait.
    auto inner = [&](int value) -> Task<int> {
        co_await NextFrame{};
        if (value < 0) {
            throw std::runtime_error("negative value");
        }
        co_return value * 2;
    };
    auto outer = [&]() -> Task<> {
        int doubled = co_await inner(21);
        trace.push_back(std::to_string(doubled));
        try {
            co_await inner(-1);
        } catch (const std::runtime_error& error) {
            trace.push_back(error.what());
        }
        // Not caught this time, so the exception leaves the outer sequence and ends it. The three
        // inner calls take one frame each, and Step(5) leaves room to spare.
        co_await inner(-1);
        trace.push_back("not reached");
    };
    auto handle = Runtime().StartSequence(outer());
    Step(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"42", "negative value"}));
    EXPECT_TRUE(handle.Failed());
    // Nobody awaited the started sequence, so its failure went to the log, once.
    EXPECT_EQ(log_.Messages(LogLevel::Error), (std::vector<std::string>{"negative value"}));
}

// Each step that ends without waiting hands back to its awaiter by returning, not by a call that stays on
// the stack, so a long run of them in one frame cannot overflow it.
TEST_F(SchedulerTest, StepsThatEndAtOnceCostNoStackHoweverManyRunInOneFrame) {
    auto step = []() -> Task<int> { co_return 1; };
    int sum = 0;
    auto sequence = [&]() -> Task<> {
        for (int i = 0; i < 1'000'000; ++i) {
            sum += co_await step();
        }
        co_await NextFrame{};
        sum += co_await step();
    };
    auto handle = Runtime().StartSequence(sequence());
    // No frame has been stepped yet: the whole loop ran inside StartSequence.
    EXPECT_EQ(sum, 1'000'000);
    Step(1);
    EXPECT_EQ(sum, 1'000'001);
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(SchedulerTest, AwaitingAStartedSequenceReceivesItsFailureInsteadOfTheLog) {
    auto failing = [&]() -> Task<> {
        co_await NextFrame{};
        throw std::runtime_error("step failed");
    };
    auto started = Runtime().StartSequence(failing());
    auto waiter = [&]() -> Task<> {
        try {
            // Awaiting the handle of a sequence that is already running rethrows its exception
            // here. The waiter starts before the first Step, so it is in place when the failure
            // comes on frame 1.
            co_await started;
        } catch (const std::runtime_error& error) {
            trace.push_back(std::string("caught ") + error.what());
        }
    };
    Runtime().StartSequence(waiter());
    Step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"caught step failed"}));
    EXPECT_TRUE(log_.Messages(LogLevel::Error).empty());
}

TEST_F(SchedulerTest, AsyncOperationResumesWaitersAndHandlersOnCompletion) {
    Engine::AsyncOperation<int> operation;
    auto sequence = [&]() -> Task<> {
        int value = co_await operation;
        trace.push_back("awaited " + std::to_string(value));
    };
    Runtime().StartSequence(sequence());
    // Registered after the sequence began to await, yet expected first in the trace: handlers run
    // before waiters are resumed. Both run inside Complete, with no Step in between.
    operation.OnCompleted([&](const int& value) { trace.push_back("handler " + std::to_string(value)); });
    Step(3);
    EXPECT_TRUE(trace.empty());
    operation.Complete(7);
    operation.Complete(8);  // only the first completion counts
    EXPECT_EQ(trace, (std::vector<std::string>{"handler 7", "awaited 7"}));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsWaitsAndStopEndsASequence) {
    auto waiting = [&]() -> Task<> {
        co_await WaitForSeconds{0.1};
        trace.push_back("waited");
    };
    // At scale 0, 60 frames add nothing to the wait. Back at scale 1 it needs its full 0.1 s,
    // which is 6 frames.
    Runtime().SetTimeScale(0);
    auto first = Runtime().StartSequence(waiting());
    Step(60);
    EXPECT_TRUE(trace.empty());
    Runtime().SetTimeScale(1);
    Step(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"waited"}));

    auto second = Runtime().StartSequence(waiting());
    second.Stop();
    Step(10);
    // The count stays at the one entry left by the first sequence, so the stopped one did not get
    // past its wait.
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(Runtime().Sequences().RunningCount(), 0u);
}

TEST_F(SchedulerTest, ASpeedChangeHurriesTheRestOfTheSequenceAndWhatItsStepsStartedOnly) {
    // The name is taken by value because the argument may be a temporary that is gone before the
    // wait ends.
    auto waiting = [&](std::string name) -> Task<> {
        co_await WaitForSeconds{1};
        trace.push_back(name + "@" + std::to_string(Frame()));
    };
    auto parent = [&](std::string name, Engine::SequenceHandle& child) -> Task<> {
        // Starting the child from within the parent's own step is what ties it to the parent's
        // pace.
        child = Runtime().StartSequence(waiting(name + "'s child"));
        co_await waiting(name);
    };
    Engine::SequenceHandle hurriedChild;
    Engine::SequenceHandle calmChild;
    auto hurried = Runtime().StartSequence(parent("hurried", hurriedChild));
    (void)Runtime().StartSequence(parent("calm", calmChild));
    Step(15);
    hurried.SetSpeed(4);
    // Set on the child alone, so its parent keeps speed 1 and finishes at frame 60. The other
    // three take 15 frames and then 11.25 more, which is rounded up to the next whole frame: 15 +
    // 12 = 27.
    calmChild.SetSpeed(4);
    EXPECT_EQ(hurried.Speed(), 4);
    EXPECT_EQ(hurriedChild.Speed(), 1) << "it follows its parent's pace at a factor of its own";
    Step(45);
    // A quarter of a second at speed 1, then the remaining 0.75 s at speed 4: 11.25 frames more.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"hurried's child@27", "hurried@27", "calm's child@27", "calm@60"}));
    EXPECT_EQ(hurried.Speed(), 1) << "an ended sequence has no pace left to report";
}

}  // namespace
