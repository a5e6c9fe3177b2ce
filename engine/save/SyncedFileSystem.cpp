/*
 * Passes writes and renames to the wrapped file system and runs the callback only after a success,
 * returning the inner result unchanged.
 */
#include "engine/save/SyncedFileSystem.h"

namespace Engine {

Result<void> SyncedFileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes,
                                               const std::string& backupPath) {
    return Landed(files_.WriteFileAtomic(path, bytes, backupPath));
}

Result<void> SyncedFileSystem::Rename(const std::string& from, const std::string& to) {
    return Landed(files_.Rename(from, to));
}

// The callback finishes before the caller gets its result.
Result<void> SyncedFileSystem::Landed(Result<void> result) {
    if (result) {
        written_();
    }
    return result;
}

}  // namespace Engine
