/*
 * Lets outside code watch, stop, pace and await a sequence without keeping it alive. The record is
 * held weakly and locked on each use, while the outcome is shared, so a failure can still be read
 * after the record is gone.
 */
#include "engine/sequence/SequenceHandle.h"

#include <utility>

#include "engine/sequence/Scheduler.h"
#include "engine/sequence/detail/SequenceRecord.h"

namespace Engine {

bool SequenceHandle::IsRunning() const {
    auto record = record_.lock();
    return record && !record->state->finished && !record->state->stopped;
}

bool SequenceHandle::Failed() const {
    return outcome_ && *outcome_;
}

void SequenceHandle::Stop() {
    if (auto record = record_.lock()) {
        // Only a mark, so a step may stop its own sequence; Scheduler::Collect frees the frames
        // later.
        record->state->stopped = true;
    }
}

void SequenceHandle::SetSpeed(double speed) {
    if (IsRunning()) {
        // The lock cannot fail here, as IsRunning has just found the record.
        auto record = record_.lock();
        record->state->pace->SetSpeed(speed, record->state->scheduler->now_);
    }
}

double SequenceHandle::Speed() const {
    return IsRunning() ? record_.lock()->state->pace->Speed() : 1;
}

void SequenceHandle::Await(std::coroutine_handle<> awaiting, std::weak_ptr<SequenceState> sequence) const {
    if (auto record = record_.lock()) {
        record->awaiters.push_back({awaiting, std::move(sequence), 0, nullptr});
    }
}

void SequenceHandle::await_resume() const {
    if (outcome_ && *outcome_) {
        std::rethrow_exception(*outcome_);
    }
}

}  // namespace Engine
