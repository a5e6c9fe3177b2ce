/*
 * Turns steady-clock readings into frame durations, each measured from the previous call.
 */
#include "engine/time/RealClock.h"

#include <algorithm>

namespace Engine {

RealClock::RealClock(double maximumFrameSeconds) : maximumFrameSeconds_(maximumFrameSeconds) {}

double RealClock::NextFrameSeconds() {
    Steady::time_point now = Steady::now();
    // With no earlier reading to subtract, the first call returns 0.
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0;
    }
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(seconds, 0.0, maximumFrameSeconds_);
}

}  // namespace Engine
