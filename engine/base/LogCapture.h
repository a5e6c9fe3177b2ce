#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/LogLevel.h"
#include "engine/base/LogLine.h"

namespace Engine {

class SessionContext;
namespace detail {
struct LogSinks;
}

// While alive, records every line written to one session's log (message text only, no time stamps): the
// running session's, or the one given.
class LogCapture {
public:
    LogCapture();
    explicit LogCapture(SessionContext& session);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view message) const;
    void Clear();
    // Records `session`'s lines from now on instead; the lines so far stay.
    void CaptureFrom(SessionContext& session);

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<detail::LogSinks> log_;
};

}  // namespace Engine
