#pragma once

#include "engine/time/Clock.h"

namespace Engine {

// A clock that never looks at the wall: every frame lasts `step` seconds (1/60 by default), so tests and
// headless runs behave exactly as at a steady frame rate and take no real time.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextFrameSeconds() override { return step_; }
    double Step() const { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
};

}  // namespace Engine
