/*
 * A file layer held in one map from path to contents, where a missing file and one over the size
 * limit come back as different errors and a write replaces the whole entry at once.
 */
#include "fuzz/MemoryFileSystem.h"

namespace Fuzz {

Engine::Result<std::string> MemoryFileSystem::ReadFile(const std::string& path, std::uint64_t sizeLimit) {
    auto found = files.find(path);
    if (found == files.end()) {
        return Engine::Error::Absent(path + ": no such file");
    }
    // A file of exactly the limit is still read; one byte more is refused.
    if (found->second.size() > sizeLimit) {
        return Engine::Error::Refused(path + ": larger than the limit");
    }
    return found->second;
}

Engine::Result<void> MemoryFileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes,
                                                       const std::string& backupPath) {
    // The old contents are copied before they are overwritten. A first write, or an empty backup
    // path, leaves no backup.
    if (auto old = files.find(path); old != files.end() && !backupPath.empty()) {
        files.insert_or_assign(backupPath, old->second);
    }
    files.insert_or_assign(path, std::string(bytes));
    return {};
}

Engine::Result<void> MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
    auto found = files.find(from);
    if (found == files.end()) {
        return Engine::Error::Absent(from + ": no such file");
    }
    // The bytes are taken out and the old entry erased before the insert, so renaming a file to
    // its own name keeps it. An existing target is replaced.
    std::string bytes = std::move(found->second);
    files.erase(found);
    files.insert_or_assign(to, std::move(bytes));
    return {};
}

}  // namespace Fuzz
