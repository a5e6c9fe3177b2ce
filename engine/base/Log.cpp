#include "engine/base/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <mutex>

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

// Console, file and captures hang off one thread-safe fan-out sink, so sinks can come and go while
// worker threads write.
struct State {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>("narrative", fanOut);
    std::mutex mutex;
    spdlog::sink_ptr console;
    spdlog::sink_ptr file;

    State() {
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);
    }
};

State& GetState() {
    static State state;
    return state;
}

void ReplaceSink(spdlog::sink_ptr& slot, spdlog::sink_ptr next) {
    State& state = GetState();
    if (slot) {
        state.fanOut->remove_sink(slot);
    }
    slot = std::move(next);
    if (slot) {
        state.fanOut->add_sink(slot);
    }
}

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

// The default console is standard error; decided on first use so tests that never ask stay quiet only
// when they turn it off themselves.
void EnsureConsole() {
    static std::once_flag once;
    std::call_once(once, [] {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        if (!state.console) {
            ReplaceSink(state.console, MakeConsole(Log::Console::StandardError));
        }
    });
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    EnsureConsole();
    GetState().logger->log(ToSpdlog(level), message);
}

void Log::SetConsole(Console console) {
    EnsureConsole();
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    ReplaceSink(state.console, MakeConsole(console));
}

void Log::SetFile(const std::string& path) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    ReplaceSink(state.file, std::move(sink));
}

void Log::SetMinimumLevel(LogLevel level) {
    GetState().logger->set_level(ToSpdlog(level));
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

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    sink_->set_level(spdlog::level::trace);
    GetState().fanOut->add_sink(sink_);
}

LogCapture::~LogCapture() {
    GetState().fanOut->remove_sink(sink_);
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
