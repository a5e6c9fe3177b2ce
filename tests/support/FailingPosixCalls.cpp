#include "tests/support/FailingPosixCalls.h"

#include <algorithm>
#include <cerrno>

namespace Testing {

void FailingPosixCalls::FailAt(Call call, int occurrence, int error) {
    planned_.push_back({call, occurrence, error});
}

bool FailingPosixCalls::Fails(Call call) {
    int count = ++counts_[static_cast<std::size_t>(call)];
    auto found = std::find_if(planned_.begin(), planned_.end(), [&](const Planned& planned) {
        return planned.call == call && planned.occurrence == count;
    });
    if (found == planned_.end()) {
        return false;
    }
    errno = found->error;
    return true;
}

int FailingPosixCalls::Open(const char* path, int flags, mode_t mode) {
    if (Fails(Call::Open)) {
        return -1;
    }
    int descriptor = PosixCalls::Open(path, flags, mode);
    descriptorsOpen_ += descriptor >= 0 ? 1 : 0;
    return descriptor;
}

ssize_t FailingPosixCalls::Read(int descriptor, void* buffer, std::size_t size) {
    return Fails(Call::Read) ? -1 : PosixCalls::Read(descriptor, buffer, size);
}

ssize_t FailingPosixCalls::Write(int descriptor, const void* data, std::size_t size) {
    if (Fails(Call::Write)) {
        return -1;
    }
    return PosixCalls::Write(descriptor, data, writeLimit_ == 0 ? size : std::min(size, writeLimit_));
}

int FailingPosixCalls::Fsync(int descriptor) {
    return Fails(Call::Fsync) ? -1 : PosixCalls::Fsync(descriptor);
}

int FailingPosixCalls::Close(int descriptor) {
    --descriptorsOpen_;
    if (Fails(Call::Close)) {
        int error = errno;
        PosixCalls::Close(descriptor);
        errno = error;
        return -1;
    }
    return PosixCalls::Close(descriptor);
}

int FailingPosixCalls::Rename(const char* from, const char* to) {
    return Fails(Call::Rename) ? -1 : PosixCalls::Rename(from, to);
}

int FailingPosixCalls::Unlink(const char* path) {
    return Fails(Call::Unlink) ? -1 : PosixCalls::Unlink(path);
}

int FailingPosixCalls::Stat(const char* path, struct stat* info) {
    return Fails(Call::Stat) ? -1 : PosixCalls::Stat(path, info);
}

}  // namespace Testing
