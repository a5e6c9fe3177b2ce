/*
 * Turns each vibration request into one line of the debug log.
 */
#include "engine/services/LoggingVibrator.h"

#include "engine/base/Log.h"

namespace Engine {

void LoggingVibrator::Vibrate(int milliseconds, int amplitude) {
    Log::Debug(fmt::format("Vibrate {} ms at {}", milliseconds, amplitude));
}

}  // namespace Engine
