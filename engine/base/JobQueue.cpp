#include "engine/base/JobQueue.h"

#include <exception>

#include "engine/base/Log.h"

namespace Engine {
namespace {

// A job that throws still completes: its error goes to the log and nothing comes back to the main thread.
JobQueue::Completion RunJob(const JobQueue::Job& job) {
    try {
        return job();
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    return {};
}

}  // namespace

JobQueue::JobQueue(int workerThreads) {
    for (int i = 0; i < workerThreads; ++i) {
        workers_.emplace_back([this](std::stop_token stop) { WorkerLoop(stop); });
    }
}

JobQueue::~JobQueue() {
    for (auto& worker : workers_) {
        worker.request_stop();
    }
    wake_.notify_all();
    workers_.clear();
}

void JobQueue::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool JobQueue::HasWork() {
    std::lock_guard lock(mutex_);
    return !jobs_.empty() || !finished_.empty() || running_ > 0;
}

void JobQueue::Pump() {
    if (!Threaded()) {
        std::deque<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            jobs.swap(jobs_);
        }
        for (const Job& job : jobs) {
            if (Completion completion = RunJob(job)) {
                std::lock_guard lock(mutex_);
                finished_.push_back(std::move(completion));
            }
        }
    }
    std::vector<Completion> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    for (const Completion& completion : finished) {
        try {
            completion();
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
    }
}

void JobQueue::WaitIdle() {
    if (!Threaded()) {
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && running_ == 0; });
}

void JobQueue::WorkerLoop(std::stop_token stop) {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [&] { return !jobs_.empty(); })) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        Completion completion = RunJob(job);
        {
            std::lock_guard lock(mutex_);
            if (completion) {
                finished_.push_back(std::move(completion));
            }
            --running_;
        }
        idle_.notify_all();
    }
}

}  // namespace Engine
