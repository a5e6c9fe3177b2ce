#pragma once

namespace Engine {

// Where frame durations come from: the real clock in play, the manual clock in tests and headless runs.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds that the frame about to run stands for.
    virtual double NextFrameSeconds() = 0;
};

}  // namespace Engine
