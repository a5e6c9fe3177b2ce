#pragma once

#include <exception>
#include <memory>

#include "engine/time/Pace.h"

namespace Engine {

class Scheduler;

// Shared by every frame of one started sequence (the root and everything it awaits, however deep), so any
// awaitable can reach the scheduler and tell whether the sequence has been stopped since it suspended.
struct SequenceState {
    Scheduler* scheduler = nullptr;
    std::weak_ptr<SequenceState> self;
    // Its waits and the tweens its steps start run at this pace; the sequences its steps start follow it.
    std::shared_ptr<Pace> pace;
    bool finished = false;  // ran to its end, or failed
    bool stopped = false;   // asked to stop; its frames are freed at the next collection
    bool running = false;   // one of its steps is executing right now
    std::exception_ptr failure;
};

}  // namespace Engine
