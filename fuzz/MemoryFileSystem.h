#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/save/FileSystem.h"

namespace Fuzz {

// Files in memory, so that readers that take their input from the file layer can be given any bytes.
class MemoryFileSystem final : public Engine::FileSystem {
public:
    std::map<std::string, std::string, std::less<>> files;

    using Engine::FileSystem::ReadFile;
    using Engine::FileSystem::WriteFileAtomic;

    Engine::Result<std::string> ReadFile(const std::string& path, std::uint64_t sizeLimit) override;
    bool Exists(const std::string& path) override { return files.contains(path); }
    Engine::Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes,
                                         const std::string& backupPath) override;
    Engine::Result<void> Rename(const std::string& from, const std::string& to) override;
};

}  // namespace Fuzz
