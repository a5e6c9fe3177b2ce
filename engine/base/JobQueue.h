#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class SessionContext;

// The one way work leaves the main thread (picture decoding, file reads, HTTP requests). A job runs on a
// worker and returns the completion to run back on the main thread, at the next Pump(). With no workers
// (tests, headless runs, a build without threads) jobs run inside Pump(), between frames: the game cannot
// tell the difference, and tests stay deterministic. A job and its completion run in the session that
// posted the job, so what they log goes to that session's log.
class JobQueue {
public:
    using Completion = std::function<void()>;
    using Job = std::function<Completion()>;

    explicit JobQueue(int workerThreads);
    ~JobQueue();
    JobQueue(const JobQueue&) = delete;
    JobQueue& operator=(const JobQueue&) = delete;

    void Post(Job job);
    // Main thread, once per frame: runs the completions of finished jobs (and, without workers, the jobs
    // posted before this call first).
    void Pump();
    // Blocks until every posted job has finished (its completion may still wait for Pump). For tools.
    void WaitIdle();
    bool Threaded() const { return !workers_.empty(); }
    // Whether a job or a completion is still waiting: the next Pump() has work to do.
    bool HasWork();
    // Whether the next Pump() runs something now: a completion waits, or (without workers) a job does.
    bool Due();
    // Runs on the worker that queued a completion, so that a front end sleeping between frames wakes for
    // it; it must be safe to call from any thread and must not call back into the queue (it runs under the
    // queue's lock). Set it before the jobs it is for, and clear it (an empty function) before whatever it
    // reaches goes.
    void SetOnCompletionQueued(std::function<void()> hook);

private:
    struct Posted {
        Job job;
        SessionContext* session = nullptr;
    };
    struct Finished {
        Completion completion;
        SessionContext* session = nullptr;
    };
    static Finished Run(const Posted& posted);
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Posted> jobs_;
    std::vector<Finished> finished_;
    int running_ = 0;
    std::function<void()> onCompletionQueued_;
    // Plain threads and a flag rather than std::jthread, which the browser build's standard library lacks.
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace Engine
