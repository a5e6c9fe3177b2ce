#pragma once

namespace Engine {

// The device's vibration motor. A request never cancels a vibration already running.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    // `amplitude` from 1 to 255, as phones take it.
    virtual void Vibrate(int milliseconds, int amplitude) = 0;
};

// A device without a motor (the desktop, a headless run): the request is only written to the debug log.
class LoggingVibrator final : public Vibrator {
public:
    void Vibrate(int milliseconds, int amplitude) override;
};

}  // namespace Engine
