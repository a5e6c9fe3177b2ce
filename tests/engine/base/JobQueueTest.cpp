#include <gtest/gtest.h>

#include <atomic>

#include "engine/base/JobQueue.h"

namespace {

// A front end sleeping between frames hears of each completion that comes back, from the worker that ran
// the job, and of nothing else: a job that brings nothing back, or one finished after the hook was taken
// away.
TEST(JobQueueTest, TheHookHearsOfEachCompletionQueuedOnAWorker) {
    Engine::JobQueue jobs(1);
    std::atomic<int> heard = 0;
    jobs.SetOnCompletionQueued([&] { ++heard; });
    jobs.Post([] { return Engine::JobQueue::Completion([] {}); });
    jobs.Post([] { return Engine::JobQueue::Completion(); });
    jobs.Post([] { return Engine::JobQueue::Completion([] {}); });
    jobs.WaitIdle();
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(jobs.Due());
    jobs.Pump();
    EXPECT_FALSE(jobs.Due());

    jobs.SetOnCompletionQueued({});
    jobs.Post([] { return Engine::JobQueue::Completion([] {}); });
    jobs.WaitIdle();
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(jobs.Due());
}

// Without workers nothing runs until Pump, so a posted job is due at once.
TEST(JobQueueTest, WithoutWorkersAPostedJobIsDue) {
    Engine::JobQueue jobs(0);
    EXPECT_FALSE(jobs.Due());
    jobs.Post([] { return Engine::JobQueue::Completion(); });
    EXPECT_TRUE(jobs.Due());
    jobs.Pump();
    EXPECT_FALSE(jobs.Due());
}

}  // namespace
