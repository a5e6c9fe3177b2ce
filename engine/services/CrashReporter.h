#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

class FileSystem;
class SessionContext;

// The crash reporter: when switched on, an uncaught exception (or any other call of std::terminate) is
// logged as fatal and written to a crash report file in the data folder before the process aborts. The
// report holds the time and the failure's own message, nothing of the settings or the installation.
class CrashReporter {
public:
    // The file layer must outlive the reporter.
    CrashReporter(FileSystem& files, std::string reportPath);
    // Puts back the terminate handler that was there before, when this reporter's is still installed.
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    // The handler is the process's: the reporter switched on last receives the failures.
    void SetReportUncaughtExceptionsAsFatal(bool enabled);
    bool ReportsUncaughtExceptionsAsFatal() const { return enabled_; }

private:
    [[noreturn]] static void OnTerminate();
    void Report(std::string_view failure) const;

    FileSystem& files_;
    std::string reportPath_;
    SessionContext* session_ = nullptr;  // whose log receives the fatal line
    std::terminate_handler previous_ = nullptr;
    bool enabled_ = false;
};

}  // namespace Engine
