#pragma once

#include <string>

#include "engine/base/Result.h"
#include "engine/services/UrlOpener.h"

namespace Engine {

// Where no browser may open (tests, headless runs): the address is written to the log.
class LoggingUrlOpener final : public UrlOpener {
protected:
    Result<void> OpenWebAddress(const std::string& url) override;
};

}  // namespace Engine
