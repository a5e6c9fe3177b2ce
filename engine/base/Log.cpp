#include "engine/base/Log.h"

#include <fcntl.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Opens `path` for appending, readable by its owner only (the log names the player's files and choices).
std::FILE* OpenOwnerOnly(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return nullptr;
    }
    // A file made by an older build may be readable by everyone.
    (void)::fchmod(descriptor, 0600);
    std::FILE* file = ::fdopen(descriptor, "ab");
    if (file == nullptr) {
        ::close(descriptor);
    }
    return file;
}

// The log file: when a line would take it past `rotateAt` bytes, it becomes "<path>.1" (replacing the one
// before) and a new file is started, so the log never holds more than about twice that.
class RotatingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    RotatingFileSink(std::string path, std::FILE* file, std::size_t rotateAt)
        : path_(std::move(path)), file_(file), rotateAt_(rotateAt) {
        struct stat info {};
        size_ = ::fstat(::fileno(file_), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    }
    ~RotatingFileSink() override {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    RotatingFileSink(const RotatingFileSink&) = delete;
    RotatingFileSink& operator=(const RotatingFileSink&) = delete;

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        if (size_ > 0 && size_ + line.size() > rotateAt_) {
            Rotate();
        }
        if (file_ != nullptr && std::fwrite(line.data(), 1, line.size(), file_) == line.size()) {
            size_ += line.size();
        }
    }
    void flush_() override {
        if (file_ != nullptr) {
            std::fflush(file_);
        }
    }

private:
    // A file that cannot be started again ends the file's part of the log; the console goes on.
    void Rotate() {
        std::fclose(file_);
        (void)std::rename(path_.c_str(), (path_ + ".1").c_str());
        file_ = OpenOwnerOnly(path_);
        size_ = 0;
    }

    std::string path_;
    std::FILE* file_;
    std::size_t rotateAt_;
    std::size_t size_ = 0;
};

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

Result<void> Log::SetFile(const std::string& path, std::size_t rotateAt) {
    detail::LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    std::FILE* file = OpenOwnerOnly(path);
    if (file == nullptr) {
        int reason = errno;
        ReplaceSink(*sinks.fanOut, sinks.file, nullptr);
        return Engine::Error{"The log file \"" + path + "\" cannot be opened: " + std::strerror(reason)};
    }
    auto sink = std::make_shared<RotatingFileSink>(path, file, rotateAt);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    ReplaceSink(*sinks.fanOut, sinks.file, std::move(sink));
    return {};
}

void Log::SetMinimumLevel(LogLevel level) {
    Sinks().logger->set_level(ToSpdlog(level));
}

}  // namespace Engine
