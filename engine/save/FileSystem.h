#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Result.h"
#include "engine/json/JsonDocument.h"
#include "engine/save/FileView.h"

namespace Engine {

// The file layer: every file the game reads or writes goes through one of these, so a platform whose
// storage is not a plain disk (the browser's synced virtual file system) only needs its own implementation.
// Paths are full paths, as DataFolder::PathOf gives them. Error messages name the path and the reason.
class FileSystem {
public:
    // Bytes; larger files are refused unread, so a damaged or planted file cannot exhaust memory.
    static constexpr std::uint64_t DefaultSizeLimit = 64ull * 1024 * 1024;
    // Bytes that ReadFile leaves allocated past the end of what it returns (the string's capacity), so that
    // the JSON parser, which reads ahead of the end, parses a file's text where it is instead of a copy.
    static constexpr std::size_t ReadAheadRoom = JsonDocument::readAheadRoom;

    virtual ~FileSystem() = default;

    // A file that is not there fails as Absent; one that is there but cannot be opened or read, as
    // Unreadable; anything but a regular file, or a file over `sizeLimit` bytes, as Refused, without
    // reading it (a FIFO or a device never blocks or floods the caller).
    virtual Result<std::string> ReadFile(const std::string& path, std::uint64_t sizeLimit) = 0;
    Result<std::string> ReadFile(const std::string& path) { return ReadFile(path, DefaultSizeLimit); }
    // The same bytes, refusals and failures as ReadFile, as a read-only view; a file system that can map
    // files does, sparing the copy into fresh memory. A file changed while it is viewed may show the change,
    // and one cut short meanwhile may fault when read: view only files that nothing rewrites in place.
    virtual Result<FileView> ViewFile(const std::string& path, std::uint64_t sizeLimit);
    Result<FileView> ViewFile(const std::string& path) { return ViewFile(path, DefaultSizeLimit); }
    // True when something is at `path`, and also when that cannot be told, so that an unreadable file is
    // treated as present rather than silently written over.
    virtual bool Exists(const std::string& path) = 0;
    // Replaces the file's content as one step: after a failure, or a crash at any moment, the file holds
    // either its old content or the new one, never a mix or nothing. With a `backupPath`, the content
    // replaced stays there (one generation), where the platform can keep it.
    virtual Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes,
                                         const std::string& backupPath) = 0;
    Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes) {
        return WriteFileAtomic(path, bytes, {});
    }
    // Moves `from` to `to`, replacing whatever is at `to`.
    virtual Result<void> Rename(const std::string& from, const std::string& to) = 0;
};

inline Result<FileView> FileSystem::ViewFile(const std::string& path, std::uint64_t sizeLimit) {
    auto bytes = ReadFile(path, sizeLimit);
    if (!bytes) {
        return bytes.Failure();
    }
    return FileView(std::move(bytes).Value());
}

}  // namespace Engine
