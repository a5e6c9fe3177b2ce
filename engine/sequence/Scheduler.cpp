/*
 * Drives sequences by keeping a record for each and lists of suspended steps that wait for a frame
 * or a time. Start runs a task to its first wait, awaitables add waiters, and Tick passes the due
 * ones to Resume, which also retires a sequence that has just ended. Collect and StopAll free
 * sequences that did not reach their end. Waiters hold plain coroutine handles, so each resume
 * goes through Resume, whose check of the shared state keeps it from touching a destroyed frame.
 */
#include "engine/sequence/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/sequence/detail/SequenceRecord.h"

namespace Engine {
namespace {

// A small tolerance, so that a wait of 0.5 s at 60 frames per second ends on the 30th frame even though 30
// sums of 1/60 come out a hair short of 0.5.
constexpr double waitTolerance = 1e-7;

// An exception_ptr can only be read by throwing it again; `failure` must not be null.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

Scheduler::~Scheduler() {
    StopAll();
}

SequenceHandle Scheduler::Start(Task<> task, std::weak_ptr<const void> owner, std::string ownerName) {
    auto record = std::make_shared<Record>();
    record->root = task.Release();
    // An empty weak_ptr also counts as expired, so this flag tells "no owner" from "owner gone";
    // without it Collect would stop every ownerless sequence.
    record->hasOwner = !owner.expired();
    record->owner = std::move(owner);
    record->ownerName = std::move(ownerName);
    record->state->scheduler = this;
    record->state->self = record->state;
    record->state->pace = std::make_shared<Pace>(Pace::Current());
    record->root.promise().sequence = record->state.get();
    // Listed before the first step runs, because a task that ends without waiting is looked up in
    // records_ by Resume.
    records_.push_back(record);

    SequenceHandle handle;
    handle.record_ = record;
    handle.outcome_ = record->outcome;
    Resume(record->root, record->state);
    return handle;
}

void Scheduler::Resume(std::coroutine_handle<> handle, const std::weak_ptr<SequenceState>& sequence) {
    std::shared_ptr<SequenceState> state = sequence.lock();
    // Checked before `handle` is used: once the sequence has ended or been stopped, its frame may
    // already be destroyed.
    if (!state || state->finished || state->stopped) {
        return;
    }
    state->running = true;
    {
        Pace::Scope pace(state->pace);
        handle.resume();
    }
    state->running = false;
    if (state->finished) {
        Scheduler& scheduler = *state->scheduler;
        auto found = std::find_if(scheduler.records_.begin(), scheduler.records_.end(),
                                  [&](const auto& record) { return record->state == state; });
        if (found != scheduler.records_.end()) {
            // Keeps the record alive past the erase, which may drop the last other reference while
            // Finish still needs it.
            std::shared_ptr<Record> record = *found;
            scheduler.records_.erase(found);
            Finish(*record);
        }
    }
}

// Publishes the outcome first, since a resumed awaiter reads it in await_resume and rethrows a
// failure there; that is why a failure is logged only when nobody awaits.
void Scheduler::Finish(Record& record) {
    *record.outcome = record.state->failure;
    if (record.state->failure && record.awaiters.empty()) {
        Log::Error(Describe(record.state->failure));
    }
    if (record.root) {
        record.root.destroy();
        record.root = {};
    }
    for (const Waiter& waiter : std::exchange(record.awaiters, {})) {
        Resume(waiter.handle, waiter.sequence);
    }
}

void Scheduler::Tick() {
    double now = now_;
    // Waiters added while these resume belong to the next frame.
    std::vector<Waiter> frame = std::exchange(frameWaiters_, {});
    for (const Waiter& waiter : frame) {
        Resume(waiter.handle, waiter.sequence);
    }
    std::vector<Waiter> due;
    // Waits still pending move to the front and due ones to the back, both in the order they were
    // added, not by deadline. A step resumed from the frame list above that waits 0 seconds is
    // therefore due within this same Tick.
    auto split = std::stable_partition(timeWaiters_.begin(), timeWaiters_.end(), [&](const Waiter& waiter) {
        return waiter.time > Pace::TimeOf(waiter.pace.get(), now) + waitTolerance;
    });
    // Moved out before resuming, because a resumed step may add to timeWaiters_ and invalidate its
    // iterators.
    due.assign(split, timeWaiters_.end());
    timeWaiters_.erase(split, timeWaiters_.end());
    for (const Waiter& waiter : due) {
        Resume(waiter.handle, waiter.sequence);
    }
}

void Scheduler::Collect() {
    std::vector<std::shared_ptr<Record>> ended;
    std::erase_if(records_, [&](const std::shared_ptr<Record>& record) {
        bool ownerGone = record->hasOwner && record->owner.expired();
        // A frame cannot be destroyed while it executes, so a sequence that stops itself is left
        // for a later Collect.
        if ((ownerGone || record->state->stopped) && !record->state->running) {
            // Set for a lost owner too, so that Resume refuses waiters still listed for this
            // sequence once its frame is gone.
            record->state->stopped = true;
            ended.push_back(record);
            return true;
        }
        return false;
    });
    // Runs after the erase has finished, since a resumed awaiter may start or end sequences and so
    // change records_.
    for (const auto& record : ended) {
        record->root.destroy();
        record->root = {};
        for (const Waiter& waiter : std::exchange(record->awaiters, {})) {
            Resume(waiter.handle, waiter.sequence);
        }
    }
    auto dead = [](const Waiter& waiter) { return waiter.sequence.expired(); };
    std::erase_if(frameWaiters_, dead);
    std::erase_if(timeWaiters_, dead);
}

void Scheduler::StopAll() {
    std::vector<std::shared_ptr<Record>> records = std::exchange(records_, {});
    // All are marked before the first frame is destroyed, so a destructor in one frame that
    // completes an operation cannot resume another sequence. Awaiters are dropped here, not
    // resumed as in Collect.
    for (const auto& record : records) {
        record->state->stopped = true;
    }
    records.clear();
    frameWaiters_.clear();
    timeWaiters_.clear();
}

std::size_t Scheduler::RunningCount() const {
    return records_.size();
}

bool Scheduler::ResumesBy(double time) const {
    return !frameWaiters_.empty() ||
           std::any_of(timeWaiters_.begin(), timeWaiters_.end(), [&](const Waiter& waiter) {
               // Must stay the exact opposite of the test in Tick, tolerance included, or the
               // forecast and the real resumes would disagree.
               return waiter.time <= Pace::TimeOf(waiter.pace.get(), time) + waitTolerance;
           });
}

std::optional<double> Scheduler::SecondsUntilDue() const {
    if (std::any_of(frameWaiters_.begin(), frameWaiters_.end(),
                    [](const Waiter& waiter) { return waiter.wakes; })) {
        return 0.0;
    }
    std::optional<double> soonest;
    for (const Waiter& waiter : timeWaiters_) {
        // A pace's clock runs at a steady rate between changes of speed, so its lead converts exactly.
        const double paceNow = Pace::TimeOf(waiter.pace.get(), now_);
        // The rate is how far the pace's clock moves in one scaled second. With the clock at 4, a
        // deadline of 5 and a rate of 2, about 0.5 s are left. A clock that stands still has no
        // such quotient, so its wait counts as 0.
        const double rate = Pace::TimeOf(waiter.pace.get(), now_ + 1) - paceNow;
        const double left = rate > 0 ? std::max(0.0, waiter.time - waitTolerance - paceNow) / rate : 0.0;
        soonest = std::min(soonest.value_or(left), left);
    }
    return soonest;
}

void Scheduler::WaitNextFrame(std::coroutine_handle<> handle, std::weak_ptr<SequenceState> sequence,
                              bool wakes) {
    frameWaiters_.push_back({handle, std::move(sequence), 0, nullptr, wakes});
}

double Scheduler::Now() const {
    return Pace::TimeOf(Pace::Current().get(), now_);
}

void Scheduler::WaitFor(double seconds, std::coroutine_handle<> handle, const SequenceState& sequence) {
    // The deadline lies on the pace's own clock: 0.5 s begun at 4 ends at 4.5, and a later change
    // of speed needs no update here.
    timeWaiters_.push_back({handle, sequence.self, sequence.pace->Time(now_) + seconds, sequence.pace});
}

}  // namespace Engine
