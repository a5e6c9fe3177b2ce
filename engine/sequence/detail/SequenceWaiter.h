#pragma once

#include <memory>

#include "engine/sequence/SequenceState.h"
#include "engine/sequence/Task.h"

namespace Engine::detail {

// A suspended step of a sequence, waiting for a frame, a time or another sequence to end.
struct SequenceWaiter {
    std::coroutine_handle<> handle;
    std::weak_ptr<SequenceState> sequence;
    double time = 0;  // seconds on the clock of `pace`; only for waits on time
    std::shared_ptr<const Pace> pace;
    bool wakes = true;  // for a wait on the next frame: whether it asks for that frame to come
};

}  // namespace Engine::detail
