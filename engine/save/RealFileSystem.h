#pragma once

#include "engine/save/FileSystem.h"
#include "engine/save/PosixCalls.h"

namespace Engine {

// The file layer over a POSIX disk. An atomic write puts the bytes in "<path>.tmp" beside the target,
// flushes it to disk, renames it over the target and flushes the folder, so the rename itself is durable.
class RealFileSystem final : public FileSystem {
public:
    RealFileSystem() : RealFileSystem(PosixCalls::System()) {}
    // The calls must outlive this object.
    explicit RealFileSystem(PosixCalls& calls) : calls_(calls) {}

    Result<std::string> ReadFile(const std::string& path) override;
    bool Exists(const std::string& path) override;
    Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes) override;
    Result<void> Rename(const std::string& from, const std::string& to) override;

private:
    Result<void> WriteTemporary(const std::string& temporaryPath, std::string_view bytes);
    Result<void> FlushFolder(const std::string& folder);

    PosixCalls& calls_;
};

}  // namespace Engine
