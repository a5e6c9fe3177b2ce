#pragma once

#include <map>
#include <string>

#include "engine/save/FileSystem.h"

namespace Testing {

// Passes every operation to another file layer, except chosen operations, which fail without touching
// anything, with a message in the real layer's form (it names the path).
class FailingFileSystem : public Engine::FileSystem {
public:
    enum class Operation { ReadFile, WriteFileAtomic, Rename };

    // `inner` must outlive this object.
    explicit FailingFileSystem(Engine::FileSystem& inner) : inner_(inner) {}

    // From now on every call of `operation` fails, giving `reason`.
    void Fail(Operation operation, std::string reason = "Input/output error");

    using Engine::FileSystem::ReadFile;
    using Engine::FileSystem::WriteFileAtomic;
    Engine::Result<std::string> ReadFile(const std::string& path, std::uint64_t sizeLimit) override;
    bool Exists(const std::string& path) override { return inner_.Exists(path); }
    Engine::Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes,
                                         const std::string& backupPath) override;
    Engine::Result<void> Rename(const std::string& from, const std::string& to) override;

private:
    // The reason `operation` fails with, or nullptr when it passes.
    const std::string* Failing(Operation operation) const;

    Engine::FileSystem& inner_;
    std::map<Operation, std::string> failing_;
};

}  // namespace Testing
