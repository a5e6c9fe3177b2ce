#pragma once

#include "engine/sequence/Scheduler.h"
#include "engine/sequence/SequenceState.h"
#include "engine/sequence/Task.h"

namespace Engine {

// Awaitable: resume once `seconds` of scaled time have passed at the sequence's pace (a time scale of 0
// holds it).
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        SequenceState* sequence = handle.promise().sequence;
        sequence->scheduler->WaitFor(seconds, handle, *sequence);
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
