#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Result.h"

namespace Engine {

class FileSystem;

// The analytics items not yet delivered, oldest first, and the batch cut from their front that is on its
// way. Each item is kept as the compact JSON text it is sent as. The whole queue lives in one file, written
// with the atomic write, so a crash or a restart loses nothing that was written and keeps a batch's id.
// Writes may run off the main thread: they take a copy of the queue and go one at a time.
class AnalyticsQueue {
public:
    struct Batch {
        std::string id;
        std::vector<std::string> items;
    };

    // Reads the file at `path`: none there is an empty queue; one that is not a queue is logged, naming the
    // file, and the queue starts empty. One that cannot be read (a failing disk) is logged and kept: the
    // queue starts empty and reads it again before any write, which waits until it has been read, so the
    // items it holds come first. The file layer must outlive the queue.
    AnalyticsQueue(FileSystem& files, std::string path);

    // Adds `item` at the back. When `maxWaiting` items already wait outside the batch, the oldest of them
    // makes room, so a device that is offline for months keeps a bounded file; returns false then.
    bool Push(std::string item, std::size_t maxWaiting);
    // The batch on its way; none until Cut.
    const std::optional<Batch>& CurrentBatch() const { return batch_; }
    // Moves up to `maxItems` of the oldest items into a batch named `id`. Only when there is no batch.
    const Batch& Cut(std::string id, std::size_t maxItems);
    // The batch was delivered or refused for good.
    void DropBatch();

    bool Empty() const { return !batch_ && items_.empty(); }
    // Items waiting, the batch's included.
    std::size_t Size() const;

    // Whether the queue has changed since it was read or last taken for a write.
    bool Changed() const { return changed_; }
    // The queue as it is now, as a write that may run on any thread (the file layer must outlive it). A
    // write that finds a later one done already does nothing, so the file never goes back to an older queue.
    std::function<Result<void>()> TakeWrite();
    // A write taken has failed: the queue is to be written again.
    void WriteFailed() { changed_ = true; }
    // Writes the file now, on this thread, when the queue has changed.
    Result<void> Save();

private:
    struct File {
        // Spelt out: clang 14 cannot build an aggregate from parentheses, as make_shared does.
        File(FileSystem& fileSystem, std::string filePath) : files(fileSystem), path(std::move(filePath)) {}

        FileSystem& files;
        std::string path;
        std::mutex mutex;
        std::uint64_t written = 0;  // the generation on disk
    };

    // Adds what the file holds in front of what was queued since; fails as the file layer does.
    Result<void> Read();
    // Whether the file may be written: read at start, or read now after it could not be.
    bool ReadKeptFile();
    std::string Text() const;

    std::shared_ptr<File> file_;
    std::uint64_t generation_ = 0;
    std::optional<Batch> batch_;
    std::deque<std::string> items_;
    bool changed_ = false;
    bool unread_ = false;  // the file could not be read and is kept until it can
};

}  // namespace Engine
