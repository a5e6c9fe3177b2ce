#include "engine/base/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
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

LogLevel FromSpdlog(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug:
            return LogLevel::Debug;
        case spdlog::level::warn:
            return LogLevel::Warning;
        case spdlog::level::err:
        case spdlog::level::critical:
            return LogLevel::Error;
        default:
            return LogLevel::Info;
    }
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

void Log::SetFile(const std::string& path) {
    detail::LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    ReplaceSink(*sinks.fanOut, sinks.file, std::move(sink));
}

void Log::SetMinimumLevel(LogLevel level) {
    Sinks().logger->set_level(ToSpdlog(level));
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;

    std::vector<LogLine> Copy() {
        std::lock_guard lock(mutex_);
        return lines;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        lines.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        lines.push_back(
            {FromSpdlog(message.level), std::string(message.payload.begin(), message.payload.end())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : LogCapture(SessionContext::Current()) {}

LogCapture::LogCapture(SessionContext& session) : sink_(std::make_shared<Sink>()) {
    sink_->set_level(spdlog::level::trace);
    CaptureFrom(session);
}

LogCapture::~LogCapture() {
    log_->fanOut->remove_sink(sink_);
}

void LogCapture::CaptureFrom(SessionContext& session) {
    if (log_) {
        log_->fanOut->remove_sink(sink_);
    }
    log_ = session.LogSinks();
    log_->fanOut->add_sink(sink_);
}

std::vector<LogLine> LogCapture::Lines() const {
    return sink_->Copy();
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> messages;
    for (auto& line : sink_->Copy()) {
        messages.push_back(std::move(line.message));
    }
    return messages;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> messages;
    for (auto& line : sink_->Copy()) {
        if (line.level == level) {
            messages.push_back(std::move(line.message));
        }
    }
    return messages;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    auto lines = sink_->Copy();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.message == message; });
}

void LogCapture::Clear() {
    sink_->Reset();
}

}  // namespace Engine
