/*
 * Records a session's log lines in memory by adding a sink of its own to the session's fan-out.
 * The sink stores level and raw text as lines arrive, and the queries work on a copy taken under
 * the sink's lock. Holding the session's log by shared pointer keeps the fan-out alive until the
 * destructor has detached the sink.
 */
#include "engine/base/LogCapture.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

#include "engine/base/SessionContext.h"
#include "engine/base/detail/LogSinks.h"

namespace Engine {
namespace {

// LogLevel has four values, so trace folds into Debug and critical into Error.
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

}  // namespace

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;

    // Returns a copy because another thread may be logging, and growing the vector would
    // invalidate references into it.
    std::vector<LogLine> Copy() {
        std::lock_guard lock(mutex_);
        return lines;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        lines.clear();
    }

protected:
    // The base sink calls this with mutex_ already held, so locking it again here would deadlock.
    void sink_it_(const spdlog::details::log_msg& message) override {
        lines.push_back(
            {FromSpdlog(message.level), std::string(message.payload.begin(), message.payload.end())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : LogCapture(SessionContext::Current()) {}

LogCapture::LogCapture(SessionContext& session) : sink_(std::make_shared<Sink>()) {
    // The sink accepts every level, but the logger's own minimum applies first: at its initial
    // Info level, Debug lines do not get this far.
    sink_->set_level(spdlog::level::trace);
    CaptureFrom(session);
}

LogCapture::~LogCapture() {
    log_->fanOut->remove_sink(sink_);
}

void LogCapture::CaptureFrom(SessionContext& session) {
    // Empty on the first call, from the constructor. Later the sink must leave the old log before
    // log_ is replaced, or that session's lines would keep arriving.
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
    // The loop runs over a temporary copy, so moving the texts out leaves the recorded lines
    // intact.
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

// Matches the whole message, not a part: "loaded" does not find "loaded 3 files".
bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    auto lines = sink_->Copy();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.message == message; });
}

void LogCapture::Clear() {
    sink_->Reset();
}

}  // namespace Engine
