#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/SequenceState.h"
#include "engine/sequence/Task.h"
#include "engine/sequence/detail/SequenceWaiter.h"

namespace Engine {

namespace detail {
struct SequenceRecord;
}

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
    // is for the log. Its pace follows the one of the step (or tween completion) that started it, if any.
    SequenceHandle Start(Task<> task, std::weak_ptr<const void> owner = {}, std::string ownerName = {});

    // The scaled time since the runtime began, set at the start of every frame, so waits begun during the
    // frame count from it.
    void SetTime(double now) { now_ = now; }
    // Once per frame, after Update and the tweens: resumes what waits for this frame or for this time.
    void Tick();
    // The time as the running step sees it: its pace's clock inside a sequence (so offsets from it match its
    // waits), the frame's scaled time outside.
    double Now() const;

    // Stops sequences whose owner is gone and frees sequences that were asked to stop.
    void Collect();
    // Stops every sequence (the runtime shutting down).
    void StopAll();

    std::size_t RunningCount() const;
    // Whether a frame whose scaled time is `time` resumes a sequence: one waits for the next frame, or for a
    // time no later than that. Tools use it to tell a frame with staged work from an idle one.
    bool ResumesBy(double time) const;
    // Scaled seconds from the frame's time until a sequence resumes: 0 when one waits for the next frame
    // (and asks for it), none when every sequence waits for something else (a tween, a load, another
    // sequence).
    std::optional<double> SecondsUntilDue() const;

    // For awaitables.
    // `wakes`: whether the wait asks for the next frame (SecondsUntilDue), or rides with whatever frame
    // comes.
    void WaitNextFrame(std::coroutine_handle<> handle, std::weak_ptr<SequenceState> sequence,
                       bool wakes = true);
    // Seconds at the sequence's pace.
    void WaitFor(double seconds, std::coroutine_handle<> handle, const SequenceState& sequence);
    // Resumes a suspended step of a sequence if the sequence still runs, then finishes the sequence if that
    // was its last step.
    static void Resume(std::coroutine_handle<> handle, const std::weak_ptr<SequenceState>& sequence);

private:
    friend class SequenceHandle;
    using Record = detail::SequenceRecord;
    using Waiter = detail::SequenceWaiter;
    static void Finish(Record& record);
    void Remove(const Record& record);

    std::vector<std::shared_ptr<Record>> records_;
    std::vector<Waiter> frameWaiters_;
    std::vector<Waiter> timeWaiters_;
    double now_ = 0;
};

}  // namespace Engine
