#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/save/PosixCalls.h"

namespace Testing {

// The real system calls, except that chosen calls fail with a chosen error number, writes can be cut
// short as a real disk may cut them, and the power can be cut after any call.
class FailingPosixCalls : public Engine::PosixCalls {
public:
    enum class Call { Open, Read, Write, Fsync, Close, Rename, Unlink, Stat, Fstat, Link };

    // The `occurrence`-th call of `call` (counting from 1, since construction) fails with `error` and does
    // nothing, except that a failing Close still frees the descriptor, as Linux does.
    void FailAt(Call call, int occurrence, int error);
    // The `operation`-th call of any kind fails with `error`; with `always`, so does every call after it.
    void FailOperation(int operation, int error, bool always);
    // After `operations` calls the machine is off: every later call fails (EIO) and does nothing.
    // PowerCut() then drops what had not been flushed: each file written loses the bytes written to it
    // since its last flush, as a disk cache lost in a power cut.
    void CutPowerAfter(int operations) { powerOffAfter_ = operations; }
    void PowerCut();
    // Flushes to disk succeed without waiting for the disk: for tests that write often and are not about
    // durability (the power-cut model still counts them as done).
    void SkipDiskFlushes() { skipFlushes_ = true; }
    // Every write passes at most `bytes` bytes.
    void LimitWrites(std::size_t bytes) { writeLimit_ = bytes; }
    int Count(Call call) const { return counts_[static_cast<std::size_t>(call)]; }
    int Operations() const { return operations_; }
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
    int Fstat(int descriptor, struct stat* info) override;
    int Link(const char* from, const char* to) override;

private:
    struct Planned {
        Call call;
        int occurrence;
        int error;
    };
    // What a power cut would keep of a file written through these calls.
    struct Written {
        std::size_t size = 0;
        std::size_t flushed = 0;
    };
    // Counts the call; true (with errno set) when this one is planned to fail.
    bool Fails(Call call);

    std::vector<Planned> planned_;
    std::array<int, 10> counts_{};
    int operations_ = 0;
    int failOperation_ = 0;
    int failOperationError_ = 0;
    bool failAlways_ = false;
    int powerOffAfter_ = -1;
    bool skipFlushes_ = false;
    std::size_t writeLimit_ = 0;
    int descriptorsOpen_ = 0;
    std::map<int, std::string> openPaths_;
    std::map<std::string, Written> written_;
};

}  // namespace Testing
