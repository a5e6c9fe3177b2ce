/*
 * Logs the address and reports success, without opening anything.
 */
#include "engine/services/LoggingUrlOpener.h"

#include "engine/base/Log.h"

namespace Engine {

Result<void> LoggingUrlOpener::OpenWebAddress(const std::string& url) {
    Log::Info("Open URL " + url);
    return {};
}

}  // namespace Engine
