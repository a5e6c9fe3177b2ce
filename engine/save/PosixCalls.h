#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace Engine {

// The operating-system calls RealFileSystem is made of, one virtual each, so that a test can fail any
// single step of an atomic write with the error number it chooses. Each behaves as its POSIX namesake.
class PosixCalls {
public:
    virtual ~PosixCalls() = default;

    // The real calls; shared by every RealFileSystem that is given no others.
    static PosixCalls& System();

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int descriptor, void* buffer, std::size_t size);
    virtual ssize_t Write(int descriptor, const void* data, std::size_t size);
    virtual int Fsync(int descriptor);
    virtual int Close(int descriptor);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Stat(const char* path, struct stat* info);
    virtual int Fstat(int descriptor, struct stat* info);
    virtual int Link(const char* from, const char* to);
};

}  // namespace Engine
