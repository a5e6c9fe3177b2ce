#pragma once

#include <optional>
#include <string>

#include "engine/base/Result.h"
#include "engine/sequence/AsyncOperation.h"

namespace Engine {

class FileSystem;
class JobQueue;

// The installation's token: 32 random hexadecimal digits made on the first request ever and kept in the
// data folder, so it stays the same from one start to the next. It is a secret: nothing here logs it.
class InstallationService {
public:
    InstallationService(JobQueue& jobs, FileSystem& files, std::string tokenPath);

    // Completes on the main thread. `forceRefresh` reads the token from the data folder again instead of
    // answering from the copy of an earlier request. Fails only when the folder cannot be read or written.
    AsyncOperation<Result<std::string>> GetTokenAsync(bool forceRefresh);

private:
    static Result<std::string> ReadOrCreate(FileSystem& files, const std::string& path);

    JobQueue& jobs_;
    FileSystem& files_;
    std::string tokenPath_;
    std::optional<std::string> token_;
};

}  // namespace Engine
