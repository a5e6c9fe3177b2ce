#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace Engine {

class FileSystem;

// The analytics items not yet delivered, oldest first, and the batch cut from their front that is on its
// way. Each item is kept as the compact JSON text it is sent as. The whole queue lives in one file, written
// with the atomic write, so a crash or a restart loses nothing that was written and keeps a batch's id.
class AnalyticsQueue {
public:
    struct Batch {
        std::string id;
        std::vector<std::string> items;
    };

    // Reads the file at `path`: none there is an empty queue; one that cannot be read or is not a queue is
    // logged, naming the file, and the queue starts empty. The file layer must outlive the queue.
    AnalyticsQueue(FileSystem& files, std::string path);

    void Push(std::string item);
    // The batch on its way; none until Cut.
    const std::optional<Batch>& CurrentBatch() const { return batch_; }
    // Moves up to `maxItems` of the oldest items into a batch named `id`. Only when there is no batch.
    const Batch& Cut(std::string id, std::size_t maxItems);
    // The batch was delivered or refused for good.
    void DropBatch();

    bool Empty() const { return !batch_ && items_.empty(); }
    // Items waiting, the batch's included.
    std::size_t Size() const;

    // Writes the file when the queue has changed since it was read or last written.
    Result<void> Save();

private:
    Result<void> Read();

    FileSystem& files_;
    std::string path_;
    std::optional<Batch> batch_;
    std::deque<std::string> items_;
    bool changed_ = false;
};

}  // namespace Engine
