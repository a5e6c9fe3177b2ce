#pragma once

#include <exception>
#include <memory>

#include "engine/sequence/SequenceState.h"
#include "engine/sequence/Task.h"

namespace Engine {

namespace detail {
struct SequenceRecord;
}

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
    // How fast its waits and the tweens its steps start run, from now on: 2 is twice as fast, on top of the
    // pace it follows. The sequences its steps started follow it, so they speed up too. Nothing once it has
    // ended.
    void SetSpeed(double speed);
    // 1 once it has ended.
    double Speed() const;

    bool await_ready() const noexcept { return !IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        Await(awaiting, awaiting.promise().sequence->self);
    }
    void await_resume() const;

private:
    friend class Scheduler;
    void Await(std::coroutine_handle<> awaiting, std::weak_ptr<SequenceState> sequence) const;
    std::weak_ptr<detail::SequenceRecord> record_;
    std::shared_ptr<std::exception_ptr> outcome_;
};

}  // namespace Engine
