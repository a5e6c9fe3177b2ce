/*
 * Every overridden call passes through Fails, which counts it and decides whether it fails. Calls
 * that go through keep two records: openPaths_ ties a descriptor to its path, and written_ holds
 * the bytes written and flushed for each path. PowerCut compares those two numbers to decide what
 * each file loses.
 */
#include "tests/support/FailingPosixCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Testing {

void FailingPosixCalls::FailAt(Call call, int occurrence, int error) {
    planned_.push_back({call, occurrence, error});
}

void FailingPosixCalls::FailOperation(int operation, int error, bool always) {
    failOperation_ = operation;
    failOperationError_ = error;
    failAlways_ = always;
}

bool FailingPosixCalls::Fails(Call call) {
    // Both counters move before any check, so failed calls count too. In the sequence Open, Write,
    // Write, the second Write is occurrence 2 of its kind but operation 3.
    int count = ++counts_[static_cast<std::size_t>(call)];
    int operation = ++operations_;
    // Checked first, so EIO wins over any planned error. With CutPowerAfter(3), calls 1 to 3 go on
    // to the other checks and call 4 fails; 0 fails the very first call, and the initial -1 means
    // no cut.
    if (powerOffAfter_ >= 0 && operation > powerOffAfter_) {
        errno = EIO;
        return true;
    }
    // Operations count from 1, so 0 means that none is planned.
    if (failOperation_ > 0 && (operation == failOperation_ || (failAlways_ && operation > failOperation_))) {
        errno = failOperationError_;
        return true;
    }
    auto found = std::find_if(planned_.begin(), planned_.end(), [&](const Planned& planned) {
        return planned.call == call && planned.occurrence == count;
    });
    if (found == planned_.end()) {
        return false;
    }
    errno = found->error;
    return true;
}

void FailingPosixCalls::PowerCut() {
    for (const auto& [path, written] : written_) {
        // With 100 bytes written and 60 flushed, the file is cut to 60. The system's truncate is
        // called directly, so this works after the power is off and is not counted.
        if (written.flushed < written.size) {
            ::truncate(path.c_str(), static_cast<off_t>(written.flushed));
        }
    }
}

int FailingPosixCalls::Open(const char* path, int flags, mode_t mode) {
    if (Fails(Call::Open)) {
        return -1;
    }
    int descriptor = PosixCalls::Open(path, flags, mode);
    if (descriptor >= 0) {
        ++descriptorsOpen_;
        openPaths_[descriptor] = path;
        // A file opened with O_TRUNC, or newly created with O_EXCL, is empty, so its record
        // restarts at zero. Other opens leave an earlier record as it is.
        if ((flags & O_TRUNC) != 0 || (flags & O_EXCL) != 0) {
            written_[path] = {};
        }
    }
    return descriptor;
}

ssize_t FailingPosixCalls::Read(int descriptor, void* buffer, std::size_t size) {
    return Fails(Call::Read) ? -1 : PosixCalls::Read(descriptor, buffer, size);
}

ssize_t FailingPosixCalls::Write(int descriptor, const void* data, std::size_t size) {
    if (Fails(Call::Write)) {
        return -1;
    }
    // A limit of 0 means no limit. With a limit of 4, a write of 10 bytes passes 4 and returns 4,
    // so the caller has to loop for the rest.
    ssize_t count =
        PosixCalls::Write(descriptor, data, writeLimit_ == 0 ? size : std::min(size, writeLimit_));
    if (count > 0) {
        written_[openPaths_[descriptor]].size += static_cast<std::size_t>(count);
    }
    return count;
}

int FailingPosixCalls::Fsync(int descriptor) {
    if (Fails(Call::Fsync)) {
        return -1;
    }
    // Looked up with find so that flushing something never written here, such as a directory, adds
    // no record.
    if (auto found = written_.find(openPaths_[descriptor]); found != written_.end()) {
        found->second.flushed = found->second.size;
    }
    return skipFlushes_ ? 0 : PosixCalls::Fsync(descriptor);
}

int FailingPosixCalls::Close(int descriptor) {
    // The bookkeeping is done before the failure check because the descriptor is really closed on
    // both paths.
    --descriptorsOpen_;
    openPaths_.erase(descriptor);
    if (Fails(Call::Close)) {
        // The real close may change errno, so the planned error is kept and put back.
        int error = errno;
        PosixCalls::Close(descriptor);
        errno = error;
        return -1;
    }
    return PosixCalls::Close(descriptor);
}

int FailingPosixCalls::Rename(const char* from, const char* to) {
    if (Fails(Call::Rename)) {
        return -1;
    }
    int renamed = PosixCalls::Rename(from, to);
    if (renamed == 0) {
        // The target's old contents are gone, and the source's record moves with the file: data
        // renamed before a flush can still be lost under its new name.
        written_.erase(to);
        if (auto found = written_.find(from); found != written_.end()) {
            written_[to] = found->second;
            written_.erase(from);
        }
    }
    return renamed;
}

int FailingPosixCalls::Unlink(const char* path) {
    if (Fails(Call::Unlink)) {
        return -1;
    }
    written_.erase(path);
    return PosixCalls::Unlink(path);
}

int FailingPosixCalls::Stat(const char* path, struct stat* info) {
    return Fails(Call::Stat) ? -1 : PosixCalls::Stat(path, info);
}

int FailingPosixCalls::Fstat(int descriptor, struct stat* info) {
    return Fails(Call::Fstat) ? -1 : PosixCalls::Fstat(descriptor, info);
}

int FailingPosixCalls::Link(const char* from, const char* to) {
    return Fails(Call::Link) ? -1 : PosixCalls::Link(from, to);
}

}  // namespace Testing
