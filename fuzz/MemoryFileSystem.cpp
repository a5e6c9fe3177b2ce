#include "fuzz/MemoryFileSystem.h"

namespace Fuzz {

Engine::Result<std::string> MemoryFileSystem::ReadFile(const std::string& path) {
    auto found = files.find(path);
    if (found == files.end()) {
        return Engine::Error::Absent(path + ": no such file");
    }
    return found->second;
}

Engine::Result<void> MemoryFileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    files.insert_or_assign(path, std::string(bytes));
    return {};
}

Engine::Result<void> MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
    auto found = files.find(from);
    if (found == files.end()) {
        return Engine::Error::Absent(from + ": no such file");
    }
    std::string bytes = std::move(found->second);
    files.erase(found);
    files.insert_or_assign(to, std::move(bytes));
    return {};
}

}  // namespace Fuzz
