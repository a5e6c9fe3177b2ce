#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/save/PosixCalls.h"

namespace Testing {

// The real system calls, except that chosen calls fail with a chosen error number, and writes can be cut
// short as a real disk may cut them.
class FailingPosixCalls : public Engine::PosixCalls {
public:
    enum class Call { Open, Read, Write, Fsync, Close, Rename, Unlink, Stat };

    // The `occurrence`-th call of `call` (counting from 1, since construction) fails with `error` and does
    // nothing, except that a failing Close still frees the descriptor, as Linux does.
    void FailAt(Call call, int occurrence, int error);
    // Every write passes at most `bytes` bytes.
    void LimitWrites(std::size_t bytes) { writeLimit_ = bytes; }
    int Count(Call call) const { return counts_[static_cast<std::size_t>(call)]; }
    // Descriptors opened through these calls and not closed yet.
    int DescriptorsOpen() const { return descriptorsOpen_; }

    int Open(const char* path, int flags, mode_t mode) override;
    ssize_t Read(int descriptor, void* buffer, std::size_t size) override;
    ssize_t Write(int descriptor, const void* data, std::size_t size) override;
    int Fsync(int descriptor) override;
    int Close(int descriptor) override;
    int Rename(const char* from, const char* to) override;
    int Unlink(const char* path) override;
    int Stat(const char* path, struct stat* info) override;

private:
    struct Planned {
        Call call;
        int occurrence;
        int error;
    };
    // Counts the call; true (with errno set) when this one is planned to fail.
    bool Fails(Call call);

    std::vector<Planned> planned_;
    std::array<int, 8> counts_{};
    std::size_t writeLimit_ = 0;
    int descriptorsOpen_ = 0;
};

}  // namespace Testing
