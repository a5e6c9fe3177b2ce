#pragma once

#include <cstddef>

#include "engine/save/FileDescriptor.h"
#include "engine/save/FileSystem.h"
#include "engine/save/PosixCalls.h"

namespace Engine {

// The file layer over a POSIX disk. An atomic write puts the bytes in "<path>.tmp" beside the target,
// flushes it to disk, keeps the old target as the backup (a hard link, so the target never goes missing),
// renames the temporary file over the target and flushes the folder, so the rename itself is durable.
class RealFileSystem final : public FileSystem {
public:
    RealFileSystem() : RealFileSystem(PosixCalls::System()) {}
    // The calls must outlive this object.
    explicit RealFileSystem(PosixCalls& calls) : calls_(calls) {}

    using FileSystem::ReadFile;
    using FileSystem::ViewFile;
    using FileSystem::WriteFileAtomic;
    Result<std::string> ReadFile(const std::string& path, std::uint64_t sizeLimit) override;
    // Maps the file where the platform can, else reads it.
    Result<FileView> ViewFile(const std::string& path, std::uint64_t sizeLimit) override;
    bool Exists(const std::string& path) override;
    Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes,
                                 const std::string& backupPath) override;
    Result<void> Rename(const std::string& from, const std::string& to) override;

private:
    Result<void> WriteTemporary(const std::string& temporaryPath, std::string_view bytes);
    Result<void> KeepBackup(const std::string& path, const std::string& backupPath);
    Result<void> FlushFolder(const std::string& folder);
    // Opens a regular file of at most `sizeLimit` bytes to read it, and tells its size; the refusals and
    // failures are those of ReadFile.
    Result<FileDescriptor> OpenToRead(const std::string& path, std::uint64_t sizeLimit, std::size_t& size);
    // Opens, trying again while the call is interrupted or the resource is briefly unavailable.
    int Open(const char* path, int flags, mode_t mode);

    PosixCalls& calls_;
};

}  // namespace Engine
