#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence/Task.h"

namespace Engine {

class SequenceHandle;

// Runs staged sequences on the main thread: starts them, resumes them after a frame, after a span of scaled
// time or when an awaited operation completes, stops them when their owner is destroyed, and reports a
// failure that nobody awaits to the log.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `task` at once up to its first wait. `owner` (optional) stops it when it expires; `ownerName`
    // is for the log.
    SequenceHandle Start(Task<> task, std::weak_ptr<const void> owner = {}, std::string ownerName = {});

    // The scaled time since the runtime began, set at the start of every frame, so waits begun during the
    // frame count from it.
    void SetTime(double now) { now_ = now; }
    // Once per frame, after Update and the tweens: resumes what waits for this frame or for this time.
    void Tick();
    double Now() const { return now_; }

    // Stops sequences whose owner is gone and frees sequences that were asked to stop.
    void Collect();
    // Stops every sequence (the runtime shutting down).
    void StopAll();

    std::size_t RunningCount() const;
    // Whether a frame whose scaled time is `time` resumes a sequence: one waits for the next frame, or for a
    // time no later than that. Tools use it to tell a frame with staged work from an idle one.
    bool ResumesBy(double time) const;

    // For awaitables.
    void WaitNextFrame(std::coroutine_handle<> handle, std::weak_ptr<SequenceState> sequence);
    void WaitUntil(double time, std::coroutine_handle<> handle, std::weak_ptr<SequenceState> sequence);
    // Resumes a suspended step of a sequence if the sequence still runs, then finishes the sequence if that
    // was its last step.
    static void Resume(std::coroutine_handle<> handle, const std::weak_ptr<SequenceState>& sequence);

private:
    friend class SequenceHandle;
    struct Record;
    struct Waiter {
        std::coroutine_handle<> handle;
        std::weak_ptr<SequenceState> sequence;
        double time = 0;
    };
    static void Finish(Record& record);
    void Remove(const Record& record);

    std::vector<std::shared_ptr<Record>> records_;
    std::vector<Waiter> frameWaiters_;
    std::vector<Waiter> timeWaiters_;
    double now_ = 0;
};

// A started sequence, as seen from outside: whether it still runs, a way to stop it, and an awaitable
// (a sequence can wait for another one that was started on its own).
class SequenceHandle {
public:
    SequenceHandle() = default;

    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    // True when the sequence ended by an exception.
    bool Failed() const;
    void Stop();

    bool await_ready() const noexcept { return !IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        Await(awaiting, awaiting.promise().sequence->self);
    }
    void await_resume() const;

private:
    friend class Scheduler;
    void Await(std::coroutine_handle<> awaiting, std::weak_ptr<SequenceState> sequence) const;
    std::weak_ptr<Scheduler::Record> record_;
    std::shared_ptr<std::exception_ptr> outcome_;
};

// Awaitable: resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        SequenceState* sequence = handle.promise().sequence;
        sequence->scheduler->WaitNextFrame(handle, sequence->self);
    }
    void await_resume() const noexcept {}
};

// Awaitable: resume once `seconds` of scaled time have passed (a time scale of 0 holds it).
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        SequenceState* sequence = handle.promise().sequence;
        sequence->scheduler->WaitUntil(sequence->scheduler->Now() + seconds, handle, sequence->self);
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
