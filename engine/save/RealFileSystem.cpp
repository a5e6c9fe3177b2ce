#include "engine/save/RealFileSystem.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/save/FileDescriptor.h"

namespace Engine {
namespace {

std::string Reason(int error) {
    return std::system_category().message(error);
}

// EINTR and EAGAIN say "not now", not "broken": a call failing so is tried again, a few times, at once.
constexpr int transientAttempts = 5;

bool Transient(int error) {
    return error == EINTR || error == EAGAIN;
}

std::string KindOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        return "a folder";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "a pipe";
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return "a device";
    }
    if (S_ISSOCK(info.st_mode)) {
        return "a socket";
    }
    return "something else";
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

Error ReadFailure(const std::string& path, int error) {
    std::string message = fmt::format("cannot read {}: {}", path, Reason(error));
    if (error == ENOENT || error == ENOTDIR) {
        return Error::Absent(std::move(message));
    }
    return Error::Unreadable(std::move(message));
}

Error TooLarge(const std::string& path, std::uint64_t size, std::uint64_t sizeLimit) {
    return Error::Refused(
        fmt::format("cannot read {}: it holds {} bytes, more than the limit of {}", path, size, sizeLimit));
}

}  // namespace

int RealFileSystem::Open(const char* path, int flags, mode_t mode) {
    int descriptor = -1;
    for (int attempt = 0; attempt < transientAttempts; ++attempt) {
        descriptor = calls_.Open(path, flags, mode);
        if (descriptor >= 0 || !Transient(errno)) {
            break;
        }
    }
    return descriptor;
}

Result<FileDescriptor> RealFileSystem::OpenToRead(const std::string& path, std::uint64_t sizeLimit,
                                                  std::size_t& size) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer; it is refused below in any case.
    FileDescriptor file(calls_, Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0));
    if (!file) {
        return ReadFailure(path, errno);
    }
    struct stat info {};
    if (calls_.Fstat(file.Get(), &info) != 0) {
        return ReadFailure(path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return Error::Refused(
            fmt::format("cannot read {}: it is {}, not a regular file", path, KindOf(info)));
    }
    if (static_cast<std::uint64_t>(info.st_size) > sizeLimit) {
        return TooLarge(path, static_cast<std::uint64_t>(info.st_size), sizeLimit);
    }
    size = static_cast<std::size_t>(info.st_size);
    return file;
}

Result<std::string> RealFileSystem::ReadFile(const std::string& path, std::uint64_t sizeLimit) {
    std::size_t size = 0;
    auto opened = OpenToRead(path, sizeLimit, size);
    if (!opened) {
        return opened.Failure();
    }
    const FileDescriptor& file = opened.Value();
    // Sized once by the file's size, so that a large story goes straight into its buffer instead of being
    // copied each time the buffer grows; the chunk only tells the end, or takes what was added meanwhile.
    std::string bytes;
    bytes.reserve(size + ReadAheadRoom);
    bytes.resize(size);
    std::size_t filled = 0;
    char chunk[64 * 1024];
    int transientFailures = 0;
    for (;;) {
        const bool inPlace = filled < bytes.size();
        char* target = inPlace ? bytes.data() + filled : chunk;
        ssize_t count = calls_.Read(file.Get(), target, inPlace ? bytes.size() - filled : sizeof chunk);
        if (count < 0 && Transient(errno) && ++transientFailures < transientAttempts) {
            continue;
        }
        if (count < 0) {
            return ReadFailure(path, errno);
        }
        if (count == 0) {
            break;
        }
        if (!inPlace) {
            bytes.append(chunk, static_cast<std::size_t>(count));
        }
        filled += static_cast<std::size_t>(count);
        // The file grew while it was read.
        if (filled > sizeLimit) {
            return TooLarge(path, filled, sizeLimit);
        }
    }
    bytes.resize(filled);  // a file that shrank since its size was read
    return bytes;
}

Result<FileView> RealFileSystem::ViewFile(const std::string& path, std::uint64_t sizeLimit) {
#if defined(__EMSCRIPTEN__)
    return FileSystem::ViewFile(path, sizeLimit);
#else
    std::size_t size = 0;
    auto opened = OpenToRead(path, sizeLimit, size);
    if (!opened) {
        return opened.Failure();
    }
    if (size == 0) {
        return FileView();
    }
    // The file's pages as the page cache holds them, mapped at once, instead of a copy into fresh memory
    // (about a third of the load of a large story). The room past the end is an anonymous mapping reserved
    // first, so that reading ahead into it never touches a page beyond the file's end.
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t length = (size + ReadAheadRoom + pageSize - 1) / pageSize * pageSize;
    void* region = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) {
        return FileSystem::ViewFile(path, sizeLimit);
    }
    if (mmap(region, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, opened.Value().Get(), 0) ==
        MAP_FAILED) {
        munmap(region, length);
        return FileSystem::ViewFile(path, sizeLimit);
    }
    std::shared_ptr<const void> mapping(
        region, [length](const void* start) { munmap(const_cast<void*>(start), length); });
    return FileView(std::move(mapping), std::string_view(static_cast<const char*>(region), size));
#endif
}

bool RealFileSystem::Exists(const std::string& path) {
    struct stat info {};
    if (calls_.Stat(path.c_str(), &info) == 0) {
        return true;
    }
    return errno != ENOENT && errno != ENOTDIR;
}

Result<void> RealFileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes,
                                             const std::string& backupPath) {
    const std::string temporaryPath = path + ".tmp";
    Result<void> written = WriteTemporary(temporaryPath, bytes);
    if (written && !backupPath.empty()) {
        written = KeepBackup(path, backupPath);
    }
    if (!written) {
        calls_.Unlink(temporaryPath.c_str());
        return Error{fmt::format("cannot write {}: {}", path, written.ErrorMessage())};
    }
    if (calls_.Rename(temporaryPath.c_str(), path.c_str()) != 0) {
        int error = errno;
        calls_.Unlink(temporaryPath.c_str());
        return Error{fmt::format("cannot write {}: renaming {} over it failed: {}", path, temporaryPath,
                                 Reason(error))};
    }
    if (auto flushed = FlushFolder(FolderOf(path)); !flushed) {
        return Error{
            fmt::format("cannot write {} durably: {}; the new content is in place but a power loss may "
                        "bring back the old one",
                        path, flushed.ErrorMessage())};
    }
    return {};
}

Result<void> RealFileSystem::WriteTemporary(const std::string& temporaryPath, std::string_view bytes) {
    // A temporary file left by a crash goes first; the new one is created afresh and never through a
    // link planted in its place. Only the player's own process has any business reading the saved files.
    if (calls_.Unlink(temporaryPath.c_str()) != 0 && errno != ENOENT) {
        return Error{fmt::format("removing the stale {} failed: {}", temporaryPath, Reason(errno))};
    }
    FileDescriptor file(
        calls_, Open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file) {
        return Error{fmt::format("creating {} failed: {}", temporaryPath, Reason(errno))};
    }
    auto fail = [](const std::string& step) {
        return Error{fmt::format("{} failed: {}", step, Reason(errno))};
    };
    std::size_t done = 0;
    int transientFailures = 0;
    while (done < bytes.size()) {
        ssize_t count = calls_.Write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && Transient(errno) && ++transientFailures < transientAttempts) {
            continue;
        }
        if (count <= 0) {
            // A write of nothing makes no progress; the disk counts as full.
            if (count == 0) {
                errno = ENOSPC;
            }
            return fail("writing " + temporaryPath);
        }
        done += static_cast<std::size_t>(count);
    }
    if (calls_.Fsync(file.Get()) != 0) {
        return fail("flushing " + temporaryPath + " to disk");
    }
    // A failed close can mean a deferred write error.
    if (file.Close() != 0) {
        return Error{fmt::format("closing {} failed: {}", temporaryPath, Reason(errno))};
    }
    return {};
}

Result<void> RealFileSystem::KeepBackup(const std::string& path, const std::string& backupPath) {
    if (calls_.Unlink(backupPath.c_str()) != 0 && errno != ENOENT) {
        return Error{fmt::format("removing the old backup {} failed: {}", backupPath, Reason(errno))};
    }
    if (calls_.Link(path.c_str(), backupPath.c_str()) == 0) {
        return {};
    }
    // No old file yet, or a file system without hard links: there is nothing to keep, or no way to keep it
    // without a moment with no file at all.
    if (errno == ENOENT || errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK) {
        return {};
    }
    return Error{fmt::format("keeping the old content as {} failed: {}", backupPath, Reason(errno))};
}

Result<void> RealFileSystem::FlushFolder(const std::string& folder) {
    FileDescriptor directory(calls_, Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!directory) {
        return Error{fmt::format("opening the folder {} failed: {}", folder, Reason(errno))};
    }
    // Some file systems cannot flush a folder at all (EINVAL); there the rename is as durable as it gets.
    if (calls_.Fsync(directory.Get()) != 0 && errno != EINVAL) {
        return Error{fmt::format("flushing the folder {} to disk failed: {}", folder, Reason(errno))};
    }
    return {};
}

Result<void> RealFileSystem::Rename(const std::string& from, const std::string& to) {
    if (calls_.Rename(from.c_str(), to.c_str()) != 0) {
        return Error{fmt::format("cannot rename {} to {}: {}", from, to, Reason(errno))};
    }
    return {};
}

}  // namespace Engine
