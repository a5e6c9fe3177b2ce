#include "engine/base/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/base/SessionContext.h"
#include "engine/base/detail/LogSinks.h"

namespace Engine {
namespace {

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

// The terminal is the process's, so every session's log writes to the one console, whichever it is.
struct ProcessConsole {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::mutex mutex;
    spdlog::sink_ptr console;
};

spdlog::sink_ptr MakeConsole(Log::Console console) {
    spdlog::sink_ptr sink;
    if (console == Log::Console::StandardError) {
        sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    } else if (console == Log::Console::StandardOutput) {
        sink = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    } else {
        return nullptr;
    }
    sink->set_pattern("[%l] %v");
    return sink;
}

void ReplaceSink(spdlog::sinks::dist_sink_mt& fanOut, spdlog::sink_ptr& slot, spdlog::sink_ptr next) {
    if (slot) {
        fanOut.remove_sink(slot);
    }
    slot = std::move(next);
    if (slot) {
        fanOut.add_sink(slot);
    }
}

// Standard error until told otherwise. Never destroyed: sessions may log while the process exits.
ProcessConsole& TheConsole() {
    static ProcessConsole* console = [] {
        auto* made = new ProcessConsole();
        ReplaceSink(*made->fanOut, made->console, MakeConsole(Log::Console::StandardError));
        return made;
    }();
    return *console;
}

detail::LogSinks& Sinks() {
    return *SessionContext::Current().LogSinks();
}

}  // namespace

namespace detail {

LogSinks::LogSinks()
    : fanOut(std::make_shared<spdlog::sinks::dist_sink_mt>()),
      logger(std::make_shared<spdlog::logger>("narrative", fanOut)) {
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::info);
    fanOut->add_sink(TheConsole().fanOut);
}

}  // namespace detail

void Log::Write(LogLevel level, std::string_view message) {
    Sinks().logger->log(ToSpdlog(level), message);
}

void Log::SetConsole(Console console) {
    ProcessConsole& process = TheConsole();
    std::lock_guard lock(process.mutex);
    ReplaceSink(*process.fanOut, process.console, MakeConsole(console));
}

Result<void> Log::SetFile(const std::string& path) {
    detail::LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    // Opened here first for the reason of a failure: the sink's own error has no errno to read and tries
    // again with pauses before it gives up.
    if (std::FILE* probe = std::fopen(path.c_str(), "ab")) {
        std::fclose(probe);
    } else {
        int reason = errno;
        ReplaceSink(*sinks.fanOut, sinks.file, nullptr);
        return Engine::Error{"The log file \"" + path + "\" cannot be opened: " + std::strerror(reason)};
    }
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        ReplaceSink(*sinks.fanOut, sinks.file, std::move(sink));
    } catch (const spdlog::spdlog_ex& failure) {
        ReplaceSink(*sinks.fanOut, sinks.file, nullptr);
        return Engine::Error{"The log file \"" + path + "\" cannot be opened: " + failure.what()};
    }
    return {};
}

void Log::SetMinimumLevel(LogLevel level) {
    Sinks().logger->set_level(ToSpdlog(level));
}

}  // namespace Engine
