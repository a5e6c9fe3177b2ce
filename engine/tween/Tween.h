#pragma once

#include <functional>
#include <memory>

#include "engine/sequence/AsyncOperation.h"
#include "engine/tween/Ease.h"

namespace Engine {

struct TweenState;

// A running value animation, as its starter sees it: adjust it right after creation (delay, ease, completion
// callback), kill it, or wait for it in a staged sequence.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    // Waits `seconds` of scaled time before it begins; its start value is read when it begins.
    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> callback);

    bool IsActive() const;
    // Stops it where it is; with `complete`, jumps to the end value and runs the completion callback first.
    void Kill(bool complete = false);

    // True when it ran to its end, false when it was killed or its target went away.
    AsyncOperation<bool> Completion() const;
    AsyncOperation<bool> operator co_await() const { return Completion(); }

private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace Engine
