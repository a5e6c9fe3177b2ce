/*
 * Each wrapper hands its arguments unchanged to the operating system and leaves the result and
 * errno for the caller to interpret; retries and error messages belong to RealFileSystem.
 */
#include "engine/save/PosixCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Engine {

// Built on first use; the object has no fields, so sharing it between callers shares no state.
PosixCalls& PosixCalls::System() {
    static PosixCalls calls;
    return calls;
}

// `mode` counts only when the flags let the call create a file.
int PosixCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t PosixCalls::Read(int descriptor, void* buffer, std::size_t size) {
    return ::read(descriptor, buffer, size);
}
ssize_t PosixCalls::Write(int descriptor, const void* data, std::size_t size) {
    return ::write(descriptor, data, size);
}
int PosixCalls::Fsync(int descriptor) {
    return ::fsync(descriptor);
}
int PosixCalls::Close(int descriptor) {
    return ::close(descriptor);
}
int PosixCalls::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}
int PosixCalls::Unlink(const char* path) {
    return ::unlink(path);
}
int PosixCalls::Stat(const char* path, struct stat* info) {
    return ::stat(path, info);
}
int PosixCalls::Fstat(int descriptor, struct stat* info) {
    return ::fstat(descriptor, info);
}
int PosixCalls::Link(const char* from, const char* to) {
    return ::link(from, to);
}

}  // namespace Engine
