/*
 * Switching the reporter on installs a process-wide terminate handler and publishes the reporter
 * in an atomic pointer, because the static handler has no other way to find it. When the process
 * terminates, the handler takes that pointer, describes the exception in flight, has Report log it
 * and write the file, and aborts.
 */
#include "engine/services/CrashReporter.h"

#include <fmt/chrono.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"
#include "engine/save/FileSystem.h"

namespace Engine {
namespace {

std::atomic<const CrashReporter*> reporting{nullptr};

// What ended the process, from the exception in flight when there is one.
std::string DescribeFailure() {
    std::exception_ptr current = std::current_exception();
    if (!current) {
        return "std::terminate was called with no exception in flight";
    }
    // Rethrowing is how the type and message behind an exception_ptr are reached.
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return std::string("uncaught exception: ") + error.what();
    } catch (...) {
        return "uncaught exception of a type that is not a std::exception";
    }
}

}  // namespace

CrashReporter::CrashReporter(FileSystem& files, std::string reportPath)
    : files_(files), reportPath_(std::move(reportPath)) {}

CrashReporter::~CrashReporter() {
    SetReportUncaughtExceptionsAsFatal(false);
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        // The session is remembered now because std::terminate may be called on a thread where
        // another is current; it must still exist when a failure is reported.
        session_ = &SessionContext::Current();
        previous_ = std::set_terminate(&CrashReporter::OnTerminate);
        reporting = this;
        return;
    }
    // If A and then B are switched on, switching A off finds B in the pointer and leaves the
    // handler installed. A failed exchange overwrites its first argument, hence the local copy.
    const CrashReporter* self = this;
    if (reporting.compare_exchange_strong(self, nullptr)) {
        std::set_terminate(previous_);
    }
}

void CrashReporter::OnTerminate() {
    // Taking the pointer lets one call report: a second failing thread, or a failure inside
    // Report, finds null and goes straight to abort.
    if (const CrashReporter* reporter = reporting.exchange(nullptr)) {
        reporter->Report(DescribeFailure());
    }
    std::abort();
}

void CrashReporter::Report(std::string_view failure) const {
    SessionScope running(*session_);
    // Logged before the file is attempted, so a failing disk still leaves a trace.
    Log::Error("Fatal: {}", failure);
    std::string report = fmt::format(
        "Fatal crash at {:%Y-%m-%d %H:%M:%S} UTC\n{}\n",
        fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())), failure);
    if (auto written = files_.WriteFileAtomic(reportPath_, report); !written) {
        Log::Error("The crash report could not be written: {}", written.ErrorMessage());
    }
}

}  // namespace Engine
