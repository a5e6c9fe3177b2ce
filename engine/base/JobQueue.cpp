/*
 * Carries work through two queues guarded by one mutex: Post fills jobs_, a worker or Pump runs
 * the jobs, and their completions wait in finished_ until Pump calls them. The posting session
 * travels along as a plain pointer, so it must outlive both the job and its completion. Jobs and
 * completions run with the lock released and may therefore post more work.
 */
#include "engine/base/JobQueue.h"

#include <exception>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"

namespace Engine {

// A job that throws still completes: its error goes to the log and nothing comes back to the main thread.
JobQueue::Finished JobQueue::Run(const Posted& posted) {
    SessionScope running(*posted.session);
    try {
        return {posted.job(), posted.session};
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    // An empty completion means there is nothing to bring back; a job that returns an empty
    // function is treated the same way.
    return {};
}

JobQueue::JobQueue(int workerThreads) {
    for (int i = 0; i < workerThreads; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
}

// Workers finish the jobs already posted before they are joined, but completions still waiting for
// Pump are dropped unrun, as are queued jobs when there are no workers.
JobQueue::~JobQueue() {
    {
        // Setting the flag under the lock keeps a worker from missing the notification between
        // testing its condition and falling asleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) {
        worker.join();
    }
}

void JobQueue::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(job), &SessionContext::Current()});
    }
    wake_.notify_one();
}

bool JobQueue::HasWork() {
    std::lock_guard lock(mutex_);
    return !jobs_.empty() || !finished_.empty() || running_ > 0;
}

bool JobQueue::Due() {
    std::lock_guard lock(mutex_);
    return !finished_.empty() || (!Threaded() && !jobs_.empty());
}

void JobQueue::SetOnCompletionQueued(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    onCompletionQueued_ = std::move(hook);
}

void JobQueue::Pump() {
    if (!Threaded()) {
        std::deque<Posted> jobs;
        {
            std::lock_guard lock(mutex_);
            // Taking the whole queue at once leaves jobs posted by these jobs for the next Pump,
            // so a job that reposts itself cannot loop here.
            jobs.swap(jobs_);
        }
        for (const Posted& posted : jobs) {
            if (Finished finished = Run(posted); finished.completion) {
                std::lock_guard lock(mutex_);
                finished_.push_back(std::move(finished));
            }
        }
    }
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    for (const Finished& done : finished) {
        SessionScope running(*done.session);
        // Caught per completion, so one that throws does not stop those after it.
        try {
            done.completion();
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
    }
}

void JobQueue::WaitIdle() {
    // With no workers nothing would empty jobs_ during the wait, so this returns at once and
    // leaves the jobs queued.
    if (!Threaded()) {
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && running_ == 0; });
}

void JobQueue::WorkerLoop() {
    while (true) {
        Posted posted;
        {
            std::unique_lock lock(mutex_);
            // Jobs posted before the stop still run.
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;
            }
            posted = std::move(jobs_.front());
            jobs_.pop_front();
            // Raised under the same lock as the pop, so WaitIdle and HasWork cannot see an empty
            // queue while this job is uncounted.
            ++running_;
        }
        Finished finished = Run(posted);
        {
            std::lock_guard lock(mutex_);
            if (finished.completion) {
                finished_.push_back(std::move(finished));
                if (onCompletionQueued_) {
                    onCompletionQueued_();
                }
            }
            // Lowered after the completion is queued, within one lock, so HasWork stays true
            // across the handover.
            --running_;
        }
        idle_.notify_all();
    }
}

}  // namespace Engine
