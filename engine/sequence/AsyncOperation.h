#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sequence/Scheduler.h"

namespace Engine {

// An operation that completes later with a value of type T (often a Result). Complete it, wait for it in a
// staged sequence (`co_await`), or attach a handler. Copies share one state. Completion happens on the main
// thread, and so do the handlers and the resumed sequences.
template <class T>
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    static AsyncOperation Completed(T value) {
        AsyncOperation operation;
        operation.Complete(std::move(value));
        return operation;
    }

    bool IsDone() const { return state_->value.has_value(); }
    const T& Get() const {
        assert(IsDone() && "Get() of an operation that has not completed");
        return *state_->value;
    }

    // Completes the operation once; later calls are ignored.
    void Complete(T value) {
        if (IsDone()) {
            return;
        }
        state_->value.emplace(std::move(value));
        // Keep the state alive while handlers run: one of them may drop the last other copy.
        std::shared_ptr<State> keep = state_;
        for (auto& handler : std::exchange(keep->handlers, {})) {
            handler(*keep->value);
        }
        for (auto& waiter : std::exchange(keep->waiters, {})) {
            Scheduler::Resume(waiter.handle, waiter.sequence);
        }
    }

    // Runs `handler` at completion, or at once when already complete.
    void OnCompleted(std::function<void(const T&)> handler) const {
        if (IsDone()) {
            handler(*state_->value);
        } else {
            state_->handlers.push_back(std::move(handler));
        }
    }

    bool await_ready() const noexcept { return IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        state_->waiters.push_back({handle, handle.promise().sequence->self});
    }
    T await_resume() const { return *state_->value; }

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        std::weak_ptr<SequenceState> sequence;
    };
    struct State {
        std::optional<T> value;
        std::vector<std::function<void(const T&)>> handlers;
        std::vector<Waiter> waiters;
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine
