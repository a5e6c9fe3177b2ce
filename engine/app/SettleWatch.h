#pragma once

#include <cstdint>
#include <string>

#include "engine/app/SettleOptions.h"
#include "engine/ui/ScreenReader.h"

namespace Engine {

class Runtime;

// Tells, frame after frame, when the screen has settled: it has stayed the same, with no animation running,
// for the settle time, and shows a button to tap. For whoever runs the frames: ScreenDriver's own loop, or
// a front end whose loop belongs to the window.
class SettleWatch {
public:
    // Reads the screen as it is before the first frame watched.
    SettleWatch(Runtime& runtime, SettleOptions options);

    // Reads the screen after a frame: true once it has settled.
    bool Settled();
    // The longest wait is over: no more frames are worth waiting for.
    bool TimedOut() const;

private:
    Runtime& runtime_;
    SettleOptions options_;
    double start_;
    double stableSince_;
    ScreenReader::KeptReading kept_;
    std::string last_;
    std::uint64_t lastReading_ = 0;  // kept_'s count of readings when last_ was made
};

}  // namespace Engine
