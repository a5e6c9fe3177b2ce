/*
 * Hands out a token from memory, from its file or newly made, in that order of preference. The
 * file work runs in a job that works on its own copy of the path; the completion then stores the
 * token in the member and completes the operation. Later unforced requests are answered at once
 * from that member.
 */
#include "engine/services/InstallationService.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/base/JobQueue.h"
#include "engine/save/FileSystem.h"

namespace Engine {
namespace {

constexpr std::size_t tokenDigits = 32;

// The length must match exactly, so a token followed by a line break has 33 characters and is not
// accepted. Both letter cases pass, although new tokens are made in lower case.
bool IsToken(const std::string& text) {
    return text.size() == tokenDigits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Each digit is drawn straight from the random device and carries 4 bits, 128 bits for the 32
// digits.
std::string NewToken() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token;
    for (std::size_t i = 0; i < tokenDigits; ++i) {
        token += digits[digit(random)];
    }
    return token;
}

}  // namespace

InstallationService::InstallationService(JobQueue& jobs, FileSystem& files, std::string tokenPath)
    : jobs_(jobs), files_(files), tokenPath_(std::move(tokenPath)) {}

AsyncOperation<Result<std::string>> InstallationService::GetTokenAsync(bool forceRefresh) {
    AsyncOperation<Result<std::string>> operation;
    if (token_ && !forceRefresh) {
        operation.Complete(*token_);
        return operation;
    }
    jobs_.Post([this, operation, files = &files_, path = tokenPath_]() -> JobQueue::Completion {
        Result<std::string> token = ReadOrCreate(*files, path);
        return [this, operation, token = std::move(token)]() mutable {
            // A failed forced refresh leaves the earlier copy in place, and the next unforced
            // request still answers from it.
            if (token) {
                token_ = token.Value();
            }
            operation.Complete(std::move(token));
        };
    });
    return operation;
}

// A file that holds anything but a token (an interrupted first start cannot leave one: the write is atomic,
// but a hand may) is replaced by a new token.
Result<std::string> InstallationService::ReadOrCreate(FileSystem& files, const std::string& path) {
    auto stored = files.ReadFile(path);
    if (stored && IsToken(stored.Value())) {
        return std::move(stored).Value();
    }
    // Only an absent file leads on to a new token. After another read error the stored token may
    // still be there, and writing would replace it.
    if (!stored && stored.Code() != ErrorCode::Absent) {
        return stored.Failure();
    }
    std::string token = NewToken();
    // The token is returned only once it is written; otherwise a caller could hold one that the
    // next start would not find.
    if (auto written = files.WriteFileAtomic(path, token); !written) {
        return written.Failure();
    }
    return token;
}

}  // namespace Engine
