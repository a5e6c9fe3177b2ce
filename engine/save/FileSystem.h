#pragma once

#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace Engine {

// The file layer: every file the game reads or writes goes through one of these, so a platform whose
// storage is not a plain disk (the browser's synced virtual file system) only needs its own implementation.
// Paths are full paths, as DataFolder::PathOf gives them. Error messages name the path and the reason.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A file that is not there fails as Absent; one that is there but cannot be opened or read, as
    // Unreadable, so a caller can tell a first run from a damaged file.
    virtual Result<std::string> ReadFile(const std::string& path) = 0;
    // True when something is at `path`, and also when that cannot be told, so that an unreadable file is
    // treated as present rather than silently written over.
    virtual bool Exists(const std::string& path) = 0;
    // Replaces the file's content as one step: after a failure, or a crash at any moment, the file holds
    // either its old content or the new one, never a mix or nothing.
    virtual Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes) = 0;
    // Moves `from` to `to`, replacing whatever is at `to`.
    virtual Result<void> Rename(const std::string& from, const std::string& to) = 0;
};

}  // namespace Engine
