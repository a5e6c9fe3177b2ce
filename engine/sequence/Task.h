#pragma once

#include <exception>
#include <optional>
#include <utility>

#include "engine/sequence/Coroutine.h"
#include "engine/sequence/SequenceState.h"

namespace Engine {

class Scheduler;

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    SequenceState* sequence = nullptr;
    std::exception_ptr exception;
    // While the awaiting sequence is still inside the co_await that started this one. An end that comes then
    // leaves the awaiting one to go on by itself, so a step that finishes at once costs no stack.
    bool starting = false;

    std::suspend_always initial_suspend() noexcept { return {}; }

    // Control goes back to the awaiting sequence by a call, not by symmetric transfer: a transfer is a tail
    // call, which needs a WebAssembly feature that older phone browsers lack.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> self) noexcept {
            PromiseBase& promise = self.promise();
            if (promise.continuation) {
                // The awaiting sequence may destroy this frame as it goes on: nothing here touches it after.
                if (!promise.starting) {
                    Resume(promise.continuation);
                }
                return;
            }
            // The root of a sequence: tell the scheduler it ended; it destroys the frame afterwards.
            if (promise.sequence != nullptr) {
                promise.sequence->finished = true;
                promise.sequence->failure = promise.exception;
            }
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T Take() {
        if (exception) {
            std::rethrow_exception(exception);
        }
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() noexcept {}
    void Take() {
        if (exception) {
            std::rethrow_exception(exception);
        }
    }
};

}  // namespace detail

// A staged sequence: a coroutine that runs over several frames. It does nothing until it is awaited by
// another sequence or started by a component (`StartCoroutine`); it owns its frame and destroys it with
// itself. An exception inside it ends it and is rethrown to whoever awaits it.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return handle_ && handle_.done(); }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        // Runs the awaited sequence up to its first wait; false (go on at once) when it ended before one.
        template <class P>
        bool await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            detail::PromiseBase& promise = handle.promise();
            promise.continuation = awaiting;
            promise.sequence = awaiting.promise().sequence;
            promise.starting = true;
            detail::Resume(handle);
            promise.starting = false;
            return !handle.done();
        }
        T await_resume() { return handle.promise().Take(); }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

    // For the scheduler, which starts a sequence as the root of its own SequenceState.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

}  // namespace Engine
