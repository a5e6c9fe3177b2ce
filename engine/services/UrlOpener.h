#pragma once

#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace Engine {

// Opens a web page in the system browser. Only http and https addresses are handed on: an address comes
// from the settings, and a file:, javascript: or custom scheme must never reach the system's opener.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    Result<void> Open(std::string_view url);

    // An absolute http or https address with a host and no white space or control characters.
    static bool IsWebAddress(std::string_view url);

protected:
    virtual Result<void> OpenWebAddress(const std::string& url) = 0;
};

}  // namespace Engine
