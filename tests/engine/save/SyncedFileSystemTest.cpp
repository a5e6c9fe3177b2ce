/*
 * Checks that SyncedFileSystem calls its callback once for each write or rename that succeeded
 * beneath it, and not for failures or reads. Each table row works in a real temporary folder
 * through three layers: the synced wrapper, a FailingFileSystem that can refuse one kind of
 * operation, and the disk. The callback counts its calls, and the count is compared with the
 * row's.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/save/RealFileSystem.h"
#include "engine/save/SyncedFileSystem.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/support/TempDirectory.h"

namespace Engine {
namespace {

using Operation = Testing::FailingFileSystem::Operation;

// Only a write that landed is worth copying to the persistent store; a failed one, or a read, is not.
TEST(SyncedFileSystemTest, SaysWhenAWriteOrRenameLandedAndOnlyThen) {
    struct Case {
        const char* name;
        std::function<void(FileSystem&, const Testing::TempDirectory&)> act;
        // Null lets everything through; otherwise it points at the one kind of operation to
        // refuse.
        const Operation* failing;
        int syncs;
    };
    const Operation write = Operation::WriteFileAtomic;
    const Operation rename = Operation::Rename;
    auto writeFile = [](FileSystem& files, const Testing::TempDirectory& folder) {
        (void)files.WriteFileAtomic(folder.File("save"), "bytes", folder.File("save.bak"));
    };
    auto renameFile = [](FileSystem& files, const Testing::TempDirectory& folder) {
        (void)files.WriteFileAtomic(folder.File("a"), "bytes");
        (void)files.Rename(folder.File("a"), folder.File("b"));
    };
    auto readFile = [](FileSystem& files, const Testing::TempDirectory& folder) {
        (void)files.ReadFile(folder.File("missing"));
        (void)files.Exists(folder.File("missing"));
    };
    // A rename row first writes the file it renames, and that write counts too: 1 + 1 = 2 when
    // both land, 1 when only the rename is refused.
    const Case cases[] = {
        {"write", writeFile, nullptr, 1},   {"failed write", writeFile, &write, 0},
        {"rename", renameFile, nullptr, 2}, {"failed rename", renameFile, &rename, 1},
        {"read", readFile, nullptr, 0},
    };
    for (const Case& c : cases) {
        Testing::TempDirectory folder;
        RealFileSystem disk;
        Testing::FailingFileSystem failing(disk);
        if (c.failing != nullptr) {
            failing.Fail(*c.failing);
        }
        int syncs = 0;
        SyncedFileSystem synced(failing, [&] { ++syncs; });
        c.act(synced, folder);
        EXPECT_EQ(syncs, c.syncs) << c.name;
    }
}

}  // namespace
}  // namespace Engine
