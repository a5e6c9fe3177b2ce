#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/LogLevel.h"
#include "engine/base/Result.h"

namespace Engine {

// The log of the running session (SessionContext::Current()). Lines go to the process's console (standard
// error, or standard output when asked) and to the session's file in its data folder once it is known;
// tests capture the exact lines through LogCapture.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Warning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    enum class Console { StandardError, StandardOutput, Off };
    // For every session: the console is the process's.
    static void SetConsole(Console console);
    // Adds a file sink at `path` (appending; created readable by its owner only) to the running session's
    // log, in place of its previous one. Past `rotateAt` bytes the file moves to "<path>.1" and a new one is
    // begun. A file that cannot be opened leaves the log without one; the error names the path and reason.
    static Result<void> SetFile(const std::string& path, std::size_t rotateAt = 1024 * 1024);
    // Of the running session's log.
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace Engine
