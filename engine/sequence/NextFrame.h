#pragma once

#include "engine/sequence/Scheduler.h"
#include "engine/sequence/SequenceState.h"
#include "engine/sequence/Task.h"

namespace Engine {

// Awaitable: resume on the next frame.
struct NextFrame {
    // Off: resume with whatever frame comes next without asking for one, as a watcher that only looks does;
    // a front end that sleeps while nothing is due stays asleep for it.
    bool wakes = true;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        SequenceState* sequence = handle.promise().sequence;
        sequence->scheduler->WaitNextFrame(handle, sequence->self, wakes);
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
