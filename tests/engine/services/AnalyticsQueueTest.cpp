#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/save/RealFileSystem.h"
#include "engine/services/AnalyticsQueue.h"
#include "tests/support/FailingPosixCalls.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/TempDirectory.h"

namespace Engine {
namespace {

// The queue's file goes through the same file layer as the saved game, so the same failures are injected:
// the Nth system call of a write fails, once or from then on, until a write goes through untouched. The
// file then always reads back as the queue before the write or the queue after it, never less.
TEST(AnalyticsQueueTest, FailedWriteKeepsTheQueueWrittenBefore) {
    Testing::ScopedSession session;
    LogCapture log;
    RealFileSystem disk;
    for (int error : {EIO, ENOSPC, EINTR, EAGAIN, EMFILE, EACCES}) {
        for (bool always : {false, true}) {
            for (int failing = 1;; ++failing) {
                SCOPED_TRACE(testing::Message()
                             << "error " << error << (always ? " from" : " at") << " call " << failing);
                Testing::TempDirectory folder;
                const std::string path = folder.File("analytics-queue.json");
                AnalyticsQueue before(disk, path);
                for (int item = 0; item < 3; ++item) {
                    before.Push(R"({"event":"Menu"})", 100);
                }
                ASSERT_TRUE(before.Save());

                Testing::FailingPosixCalls calls;
                RealFileSystem failingDisk(calls);
                AnalyticsQueue queue(failingDisk, path);
                ASSERT_EQ(queue.Size(), 3u);
                // Counted from the write on: the read is the constructor's.
                const int read = calls.Operations();
                calls.FailOperation(read + failing, error, always);
                queue.Push(R"({"event":"Shortage"})", 100);
                queue.Push(R"({"event":"Shortage"})", 100);
                const bool written = queue.Save().Ok();

                const std::size_t after = AnalyticsQueue(disk, path).Size();
                if (calls.Operations() < read + failing) {
                    EXPECT_TRUE(written);
                    EXPECT_EQ(after, 5u);
                    break;
                }
                EXPECT_TRUE(after == 3u || after == 5u) << after << " items";
            }
        }
    }
}

// A queue file that cannot be read at start (a failing disk) is never written over: the items queued
// meanwhile wait in memory, and once the file reads again they go after what it held.
TEST(AnalyticsQueueTest, AFileThatCannotBeReadIsKeptAndReadAgainBeforeAWrite) {
    Testing::ScopedSession session;
    LogCapture log;
    RealFileSystem disk;
    Testing::TempDirectory folder;
    const std::string path = folder.File("analytics-queue.json");
    AnalyticsQueue before(disk, path);
    before.Push(R"({"event":"Old"})", 100);
    ASSERT_TRUE(before.Save());

    Testing::FailingPosixCalls calls;
    RealFileSystem failingDisk(calls);
    calls.FailAt(Testing::FailingPosixCalls::Call::Read, 1, EIO);
    calls.FailAt(Testing::FailingPosixCalls::Call::Read, 2, EIO);
    AnalyticsQueue queue(failingDisk, path);
    EXPECT_EQ(queue.Size(), 0u);
    queue.Push(R"({"event":"New"})", 100);
    EXPECT_FALSE(queue.Save()) << "the disk still fails: nothing is written over the kept file";
    EXPECT_EQ(AnalyticsQueue(disk, path).Size(), 1u);

    ASSERT_TRUE(queue.Save());
    AnalyticsQueue reread(disk, path);
    ASSERT_EQ(reread.Size(), 2u);
    EXPECT_EQ(reread.Cut("0123456789abcdef0123456789abcdef", 2).items,
              (std::vector<std::string>{R"({"event":"Old"})", R"({"event":"New"})"}));
}

}  // namespace
}  // namespace Engine
