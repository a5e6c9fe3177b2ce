#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/save/RealFileSystem.h"
#include "tests/support/FailingPosixCalls.h"
#include "tests/support/TempDirectory.h"

namespace Engine {
namespace {

using testing::HasSubstr;
using Call = Testing::FailingPosixCalls::Call;

std::string Reason(int error) {
    return std::system_category().message(error);
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class RealFileSystemTest : public testing::Test {
protected:
    Testing::TempDirectory folder;
    std::string path = folder.File("savedGame.gd");
    Testing::FailingPosixCalls calls;
    RealFileSystem files{calls};
};

TEST_F(RealFileSystemTest, AtomicWriteReplacesTheContentAndLeavesOnlyTheFile) {
    std::string large(200'000, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>(i * 7);
    }
    ASSERT_TRUE(files.WriteFileAtomic(path, large));
    ASSERT_TRUE(files.WriteFileAtomic(path, "short"));

    auto read = files.ReadFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value(), "short");
    EXPECT_THAT(FileNames(folder.Path()), testing::ElementsAre("savedGame.gd"));

    ASSERT_TRUE(files.WriteFileAtomic(path, large));
    read = files.ReadFile(path);
    EXPECT_EQ(read.Value(), large);
    // Room for the JSON parser to read ahead, so that a story is parsed where it was read.
    EXPECT_GE(read.Value().capacity() - read.Value().size(), FileSystem::ReadAheadRoom);
}

// The kernel may take fewer bytes than asked; the rest must still reach the file.
TEST_F(RealFileSystemTest, AtomicWriteFinishesShortWrites) {
    calls.LimitWrites(7);
    const std::string bytes(1000, 'z');
    ASSERT_TRUE(files.WriteFileAtomic(path, bytes));
    EXPECT_EQ(ReadText(path), bytes);
    EXPECT_GT(calls.Count(Call::Write), 100);
}

struct FailedStep {
    const char* name;
    Call call;
    int occurrence;
    int error;
    std::size_t writeLimit;
    const char* step;   // how the message names the step, after the target's path
    bool newContentIn;  // the rename had already happened
};

void PrintTo(const FailedStep& step, std::ostream* out) {
    *out << step.name;
}

class RealFileSystemFailedStepTest : public RealFileSystemTest,
                                     public testing::WithParamInterface<FailedStep> {};

TEST_P(RealFileSystemFailedStepTest, FailureKeepsTheOldFileNamesPathAndReasonAndCleansUp) {
    const FailedStep& step = GetParam();
    WriteText(path, "old content");
    calls.LimitWrites(step.writeLimit);
    calls.FailAt(step.call, step.occurrence, step.error);

    auto result = files.WriteFileAtomic(path, "new content, longer than the old one");

    ASSERT_FALSE(result);
    EXPECT_THAT(result.ErrorMessage(), HasSubstr(path));
    EXPECT_THAT(result.ErrorMessage(), HasSubstr(step.step));
    EXPECT_THAT(result.ErrorMessage(), HasSubstr(Reason(step.error)));
    EXPECT_EQ(ReadText(path), step.newContentIn ? "new content, longer than the old one" : "old content");
    EXPECT_THAT(FileNames(folder.Path()), testing::ElementsAre("savedGame.gd"));
    EXPECT_EQ(calls.DescriptorsOpen(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RealFileSystemFailedStepTest,
    testing::Values(FailedStep{"RemoveStaleTemporary", Call::Unlink, 1, EACCES, 0, "removing the stale ",
                               false},
                    FailedStep{"CreateTemporary", Call::Open, 1, EACCES, 0, "creating ", false},
                    FailedStep{"Write", Call::Write, 1, ENOSPC, 0, "writing ", false},
                    FailedStep{"WriteAfterPartOfTheData", Call::Write, 3, EIO, 4, "writing ", false},
                    FailedStep{"FlushFile", Call::Fsync, 1, EIO, 0, ".tmp to disk failed", false},
                    FailedStep{"Close", Call::Close, 1, EIO, 0, "closing ", false},
                    FailedStep{"Rename", Call::Rename, 1, EXDEV, 0, "renaming ", false},
                    FailedStep{"OpenFolder", Call::Open, 2, EACCES, 0, "opening the folder ", true},
                    FailedStep{"FlushFolder", Call::Fsync, 2, EIO, 0, "flushing the folder ", true}),
    [](const testing::TestParamInfo<FailedStep>& step) { return std::string(step.param.name); });

TEST_F(RealFileSystemTest, FolderThatCannotBeFlushedAtAllIsNoFailure) {
    calls.FailAt(Call::Fsync, 2, EINVAL);
    ASSERT_TRUE(files.WriteFileAtomic(path, "new"));
    EXPECT_EQ(ReadText(path), "new");
}

TEST_F(RealFileSystemTest, StaleTemporaryFromACrashIsReplaced) {
    WriteText(path + ".tmp", std::string(5000, 'x'));
    ASSERT_TRUE(files.WriteFileAtomic(path, "fresh"));
    EXPECT_EQ(ReadText(path), "fresh");
    EXPECT_THAT(FileNames(folder.Path()), testing::ElementsAre("savedGame.gd"));
}

// A link planted where the temporary file goes is removed, never written through.
TEST_F(RealFileSystemTest, PlantedLinkAtTheTemporaryPathIsNeverFollowed) {
    const std::string victim = folder.File("victim");
    WriteText(victim, "not yours");
    std::filesystem::create_symlink(victim, path + ".tmp");
    ASSERT_TRUE(files.WriteFileAtomic(path, "fresh"));
    EXPECT_EQ(ReadText(victim), "not yours");
    EXPECT_EQ(ReadText(path), "fresh");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
}

TEST_F(RealFileSystemTest, BackupKeepsTheContentReplaced) {
    const std::string backup = path + ".bak";
    ASSERT_TRUE(files.WriteFileAtomic(path, "first", backup));
    EXPECT_FALSE(std::filesystem::exists(backup));
    ASSERT_TRUE(files.WriteFileAtomic(path, "second", backup));
    ASSERT_TRUE(files.WriteFileAtomic(path, "third", backup));
    EXPECT_EQ(ReadText(path), "third");
    EXPECT_EQ(ReadText(backup), "second");
    // Where hard links are not to be had, the write goes on without a backup.
    calls.FailAt(Call::Link, 4, EPERM);
    ASSERT_TRUE(files.WriteFileAtomic(path, "fourth", backup));
    EXPECT_EQ(ReadText(path), "fourth");
    EXPECT_FALSE(std::filesystem::exists(backup));
    // A backup that fails for another reason fails the write, which then changes nothing.
    calls.FailAt(Call::Link, 5, EIO);
    auto failed = files.WriteFileAtomic(path, "fifth", backup);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.ErrorMessage(),
              "cannot write " + path + ": keeping the old content as " + backup + " failed: " + Reason(EIO));
    EXPECT_EQ(ReadText(path), "fourth");
    EXPECT_THAT(FileNames(folder.Path()), testing::ElementsAre("savedGame.gd"));
}

// Only a file that is not there is Absent: a caller starts afresh on that alone, never over a damaged file.
// Anything but a regular file, and anything too large, is refused before a byte is read: a FIFO would block
// the read and a link to a device would fill memory.
TEST_F(RealFileSystemTest, ReadFailuresNameThePathAndTheReasonAndTellAbsentFromUnreadable) {
    std::filesystem::create_directory(folder.File("folder"));
    WriteText(folder.File("broken"), "bytes");
    WriteText(folder.File("file"), "bytes");
    WriteText(folder.File("large"), std::string(101, 'x'));
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.File("zeros"));
    calls.FailAt(Call::Read, 1, EIO);
    calls.FailAt(Call::Open, 5, EACCES);
    struct Case {
        std::string path;
        std::string reason;
        ErrorCode code;
    };
    const Case cases[] = {
        {folder.File("broken"), Reason(EIO), ErrorCode::Unreadable},
        {folder.File("missing"), Reason(ENOENT), ErrorCode::Absent},
        {folder.File("file") + "/below", Reason(ENOTDIR), ErrorCode::Absent},
        {folder.File("folder"), "it is a folder, not a regular file", ErrorCode::Refused},
        {folder.File("file"), Reason(EACCES), ErrorCode::Unreadable},  // the fifth open, which fails
        {folder.File("pipe"), "it is a pipe, not a regular file", ErrorCode::Refused},
        {folder.File("zeros"), "it is a device, not a regular file", ErrorCode::Refused},
        {folder.File("large"), "it holds 101 bytes, more than the limit of 100", ErrorCode::Refused},
    };
    for (const Case& each : cases) {
        auto read = files.ReadFile(each.path, 100);
        ASSERT_FALSE(read) << each.path;
        EXPECT_EQ(read.ErrorMessage(), "cannot read " + each.path + ": " + each.reason);
        EXPECT_EQ(read.Code(), each.code) << each.path;
    }
    EXPECT_EQ(files.ReadFile(folder.File("file"), 5).Value(), "bytes");
    EXPECT_EQ(calls.DescriptorsOpen(), 0);
}

// A view is the file's bytes as a read gives them, and stays while a copy of it lives. Sizes around a page's
// end are where a mapping of the file alone would leave no room to read past the text; reading the room
// faults there when the page after it happens to be unmapped.
TEST_F(RealFileSystemTest, ViewsHoldTheFileAndRoomToReadPastItsEnd) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t room = FileSystem::ReadAheadRoom;
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, page - room, page - room + 1, page, 3 * page + 5,
                             std::size_t{200'000}}) {
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            text[i] = static_cast<char>('a' + i % 26);
        }
        WriteText(path, text);
        auto view = files.ViewFile(path);
        ASSERT_TRUE(view) << size;
        auto copy = view.Value();
        view.Value() = FileView();  // a copy keeps the bytes
        ASSERT_EQ(copy.Bytes(), text) << size;
        const volatile char* end = copy.Bytes().data() + size;
        for (std::size_t i = 0; i < room; ++i) {
            [[maybe_unused]] const char past = end[i];  // faults here if the room is not readable
        }
    }
    EXPECT_EQ(calls.DescriptorsOpen(), 0);
}

// A view refuses and fails as a read does.
TEST_F(RealFileSystemTest, ViewFailuresAreThoseOfARead) {
    std::filesystem::create_directory(folder.File("folder"));
    WriteText(folder.File("large"), std::string(101, 'x'));
    for (const std::string& each : {folder.File("missing"), folder.File("folder"), folder.File("large")}) {
        auto read = files.ReadFile(each, 100);
        auto viewed = files.ViewFile(each, 100);
        ASSERT_FALSE(read) << each;
        ASSERT_FALSE(viewed) << each;
        EXPECT_EQ(viewed.ErrorMessage(), read.ErrorMessage());
        EXPECT_EQ(viewed.Code(), read.Code());
    }
    EXPECT_EQ(calls.DescriptorsOpen(), 0);
}

// EINTR and EAGAIN say "try again": a few in a row are ridden out, a call that keeps failing is reported.
TEST_F(RealFileSystemTest, InterruptedCallsAreTriedAgainAFewTimes) {
    WriteText(path, "saved");
    for (Call call : {Call::Open, Call::Read}) {
        for (int error : {EINTR, EAGAIN}) {
            Testing::FailingPosixCalls flaky;
            RealFileSystem flakyFiles(flaky);
            for (int occurrence = 1; occurrence <= 4; ++occurrence) {
                flaky.FailAt(call, occurrence, error);
            }
            EXPECT_EQ(flakyFiles.ReadFile(path).Value(), "saved");
            flaky.FailOperation(flaky.Operations() + 1, error, true);
            auto failed = flakyFiles.ReadFile(path);
            ASSERT_FALSE(failed);
            EXPECT_EQ(failed.ErrorMessage(), "cannot read " + path + ": " + Reason(error));
            EXPECT_EQ(failed.Code(), ErrorCode::Unreadable);
        }
    }
}

TEST_F(RealFileSystemTest, ExistsIsFalseOnlyWhenSurelyNothingIsThere) {
    WriteText(folder.File("file"), "x");
    std::filesystem::create_directory(folder.File("folder"));
    calls.FailAt(Call::Stat, 5, EACCES);
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {folder.File("file"), true},       {folder.File("folder"), true},
        {folder.File("missing"), false},   {folder.File("file") + "/below", false},
        {folder.File("unknowable"), true},  // the fifth call, which fails
    };
    for (const Case& each : cases) {
        EXPECT_EQ(files.Exists(each.path), each.exists) << each.path;
    }
}

TEST_F(RealFileSystemTest, RenameMovesAndNamesBothPathsOnFailure) {
    WriteText(folder.File("from"), "moved");
    WriteText(folder.File("to"), "replaced");
    ASSERT_TRUE(files.Rename(folder.File("from"), folder.File("to")));
    EXPECT_EQ(ReadText(folder.File("to")), "moved");
    EXPECT_FALSE(std::filesystem::exists(folder.File("from")));

    auto failed = files.Rename(folder.File("from"), folder.File("to"));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.ErrorMessage(),
              "cannot rename " + folder.File("from") + " to " + folder.File("to") + ": " + Reason(ENOENT));
}

}  // namespace
}  // namespace Engine
