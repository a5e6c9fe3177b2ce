#include "engine/save/FileDescriptor.h"

#include <cerrno>
#include <utility>

namespace Engine {

FileDescriptor::~FileDescriptor() {
    // A failure being reported names errno's reason; closing on the way out must not change it.
    int error = errno;
    Close();
    errno = error;
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : calls_(other.calls_), descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        calls_ = other.calls_;
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

int FileDescriptor::Close() {
    if (descriptor_ < 0) {
        return 0;
    }
    return calls_->Close(std::exchange(descriptor_, -1));
}

}  // namespace Engine
