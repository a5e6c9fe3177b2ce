#pragma once

#include <functional>

#include "engine/save/FileSystem.h"

namespace Engine {

// A file layer over another that says when a write has landed. The browser build keeps its files in a
// virtual file system and copies it to the page's persistent store then, so a tab closed right after a save
// keeps that save.
class SyncedFileSystem final : public FileSystem {
public:
    // `files` must outlive this object; `written` runs after each write or rename that succeeded.
    SyncedFileSystem(FileSystem& files, std::function<void()> written)
        : files_(files), written_(std::move(written)) {}

    using FileSystem::ReadFile;
    using FileSystem::WriteFileAtomic;
    Result<std::string> ReadFile(const std::string& path, std::uint64_t sizeLimit) override {
        return files_.ReadFile(path, sizeLimit);
    }
    bool Exists(const std::string& path) override { return files_.Exists(path); }
    Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes,
                                 const std::string& backupPath) override;
    Result<void> Rename(const std::string& from, const std::string& to) override;

private:
    Result<void> Landed(Result<void> result);

    FileSystem& files_;
    std::function<void()> written_;
};

}  // namespace Engine
