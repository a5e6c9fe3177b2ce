#pragma once

#include "engine/services/Vibrator.h"

namespace Engine {

// A device without a motor (the desktop, a headless run): the request is only written to the debug log.
class LoggingVibrator final : public Vibrator {
public:
    void Vibrate(int milliseconds, int amplitude) override;
};

}  // namespace Engine
