/*
 * Fills a size-limited log file past its limit and then checks which text stayed, how large the
 * file and its rotated predecessor are, and who may read them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/TempDirectory.h"

namespace Engine {
namespace {

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// The log names the player's files and choices: only its owner reads it, and it never grows without bound.
TEST(LogTest, FileIsOwnerOnlyAndRotatesAtItsSize) {
    Testing::ScopedSession session;
    Testing::TempDirectory folder;
    const std::string path = folder.File("narrative.log");
    const std::string older = path + ".1";
    // Under a mask of 077 even a file created with 0666 would show 0600. With the mask cleared,
    // the mode comes from the log alone.
    mode_t umaskBefore = ::umask(0);
    ASSERT_TRUE(Log::SetFile(path, 300));
    ::umask(umaskBefore);
    EXPECT_EQ(ModeOf(path), 0600u);

    // Each line has at least 46 characters, so the loop writes over 1800 against a limit of 300
    // and the file must rotate more than once.
    for (int line = 0; line < 40; ++line) {
        Log::Info("line {} of the log, long enough to fill it soon", line);
    }
    ASSERT_TRUE(Log::SetFile(folder.File("other.log")));  // closes the file

    EXPECT_LE(std::filesystem::file_size(path), 300u);
    EXPECT_LE(std::filesystem::file_size(older), 300u);
    EXPECT_THAT(Testing::ReadWholeFile(path), testing::HasSubstr("line 39 of the log"));
    EXPECT_THAT(Testing::ReadWholeFile(older), testing::Not(testing::HasSubstr("line 39 ")));
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(older), 0600u);
}

}  // namespace
}  // namespace Engine
