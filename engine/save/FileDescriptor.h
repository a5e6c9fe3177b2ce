#pragma once

#include "engine/save/PosixCalls.h"

namespace Engine {

// Owns one open file descriptor and closes it, through the calls that opened it, when it goes; moves, never
// copies. Close() is for the one place that must know whether closing worked (a deferred write error).
class FileDescriptor {
public:
    // `descriptor` may be negative (a failed open), which owns nothing. The calls must outlive this object.
    FileDescriptor(PosixCalls& calls, int descriptor) : calls_(&calls), descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    explicit operator bool() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }
    // Closes now and gives close's own result; the descriptor is given up either way, as Linux frees it.
    int Close();

private:
    PosixCalls* calls_;
    int descriptor_;
};

}  // namespace Engine
