/*
 * Each call that can fail first asks Failing for a stored reason. With one, it returns an error
 * made of the path and that reason and never calls inner_; without one, it forwards its arguments
 * unchanged. No method removes a reason, so a failure lasts as long as the object.
 */
#include "tests/support/FailingFileSystem.h"

#include <utility>

namespace Testing {

void FailingFileSystem::Fail(Operation operation, std::string reason) {
    // A second call for the same operation replaces the reason.
    failing_[operation] = std::move(reason);
}

const std::string* FailingFileSystem::Failing(Operation operation) const {
    auto found = failing_.find(operation);
    // Points into the map, so no text is copied and a null result means "forward the call".
    return found == failing_.end() ? nullptr : &found->second;
}

Engine::Result<std::string> FailingFileSystem::ReadFile(const std::string& path, std::uint64_t sizeLimit) {
    if (const std::string* reason = Failing(Operation::ReadFile)) {
        // Reads fail as Unreadable, unlike the plain errors of the other two; for "a.sav" the
        // default text is "cannot read a.sav: Input/output error".
        return Engine::Error::Unreadable("cannot read " + path + ": " + *reason);
    }
    return inner_.ReadFile(path, sizeLimit);
}

Engine::Result<void> FailingFileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes,
                                                        const std::string& backupPath) {
    if (const std::string* reason = Failing(Operation::WriteFileAtomic)) {
        return Engine::Error{"cannot write " + path + ": " + *reason};
    }
    return inner_.WriteFileAtomic(path, bytes, backupPath);
}

Engine::Result<void> FailingFileSystem::Rename(const std::string& from, const std::string& to) {
    if (const std::string* reason = Failing(Operation::Rename)) {
        return Engine::Error{"cannot rename " + from + " to " + to + ": " + *reason};
    }
    return inner_.Rename(from, to);
}

}  // namespace Testing
