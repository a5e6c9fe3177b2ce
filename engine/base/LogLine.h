#pragma once

#include <string>

#include "engine/base/LogLevel.h"

namespace Engine {

// One line of the log as a capture records it: its level and its message, without a time stamp.
struct LogLine {
    LogLevel level;
    std::string message;
    bool operator==(const LogLine&) const = default;
};

}  // namespace Engine
