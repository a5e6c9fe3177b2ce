#pragma once

#include <string>

#include "engine/base/Result.h"
#include "engine/services/UrlOpener.h"

namespace Engine {

// The system browser, through SDL.
class SystemUrlOpener final : public UrlOpener {
protected:
    Result<void> OpenWebAddress(const std::string& url) override;
};

}  // namespace Engine
