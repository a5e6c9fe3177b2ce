#pragma once

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>

#include <memory>
#include <mutex>

namespace Engine::detail {

// One session's log: its file and its captures beside the process's console, all behind one thread-safe
// fan-out, so sinks can come and go while worker threads write.
struct LogSinks {
    LogSinks();

    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut;
    std::shared_ptr<spdlog::logger> logger;
    std::mutex mutex;
    spdlog::sink_ptr file;
};

}  // namespace Engine::detail
