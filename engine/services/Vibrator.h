#pragma once

namespace Engine {

// The device's vibration motor. A request never cancels a vibration already running.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    // `amplitude` from 1 to 255, as phones take it.
    virtual void Vibrate(int milliseconds, int amplitude) = 0;
};

}  // namespace Engine
