/*
 * Checks both ends of the reporter's hold on the process-wide terminate handler: an uncaught
 * exception passes through it to standard error and to the report file, and destroying the
 * reporter brings back the handler found before. The first case dies in a forked child, so the
 * parent judges it by the child's error output and by the file left on disk.
 */
#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/save/RealFileSystem.h"
#include "engine/services/CrashReporter.h"
#include "tests/support/TempDirectory.h"

namespace {

[[noreturn]] void ThrowUncaught() {
    try {
        throw std::runtime_error("the story document vanished");
    } catch (...) {
        // Inside the catch block the exception is still the current one, so a terminate handler
        // can fetch its message.
        std::terminate();
    }
}

TEST(CrashReporterDeathTest, AnUncaughtExceptionIsLoggedAsFatalAndWrittenToTheReport) {
    // Forked in place, so the report lands in this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    Testing::TempDirectory folder;
    const std::string report = folder.File("crash_report.txt");
    Engine::RealFileSystem files;
    EXPECT_DEATH(
        {
            Engine::Log::SetConsole(Engine::Log::Console::StandardError);
            Engine::CrashReporter reporter(files, report);
            reporter.SetReportUncaughtExceptionsAsFatal(true);
            ThrowUncaught();
        },
        "Fatal: uncaught exception: the story document vanished");
    std::ifstream file(report);
    std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(written.find("uncaught exception: the story document vanished"), std::string::npos) << written;
}

TEST(CrashReporterTest, SwitchingItOffPutsBackThePreviousHandler) {
    Testing::TempDirectory folder;
    Engine::RealFileSystem files;
    const std::terminate_handler before = std::get_terminate();
    {
        Engine::CrashReporter reporter(files, folder.File("crash_report.txt"));
        reporter.SetReportUncaughtExceptionsAsFatal(true);
        EXPECT_NE(std::get_terminate(), before);
    }
    // Leaving the scope is the only switching off done here, so the destructor must restore the
    // handler.
    EXPECT_EQ(std::get_terminate(), before);
}

}  // namespace
