#pragma once

#include <chrono>

#include "engine/time/Clock.h"

namespace Engine {

// Measures real time between frames. A long stall (a debugger, a suspended window) counts as at most
// `maximumFrameSeconds`, so animations do not jump.
class RealClock final : public Clock {
public:
    explicit RealClock(double maximumFrameSeconds = 0.25);
    double NextFrameSeconds() override;

private:
    using Steady = std::chrono::steady_clock;
    double maximumFrameSeconds_;
    Steady::time_point last_;
    bool started_ = false;
};

}  // namespace Engine
