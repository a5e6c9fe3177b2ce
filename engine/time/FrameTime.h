#pragma once

#include <cstdint>

namespace Engine {

// The time of the frame being run. Everything that moves takes it as an argument.
struct FrameTime {
    double time = 0;            // scaled seconds since the runtime began
    double unscaledTime = 0;    // real seconds since the runtime began
    float deltaTime = 0;        // scaled seconds of this frame (0 while the time scale is 0)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
};

}  // namespace Engine
