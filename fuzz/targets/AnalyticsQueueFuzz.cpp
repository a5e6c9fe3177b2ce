#include "engine/services/AnalyticsQueue.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/MemoryFileSystem.h"

namespace Fuzz {

// Whatever queue file was read, the queue written after one more item reads back with that item added.
void AnalyticsQueue(std::span<const std::uint8_t> bytes) {
    MemoryFileSystem files;
    files.files.emplace("queue.json", std::string(Text(bytes)));
    Engine::AnalyticsQueue queue(files, "queue.json");
    const std::size_t size = queue.Size();
    queue.Push(R"({"event":"fuzz"})", 1 << 20);
    if (!queue.Save()) {
        Broken("a queue in memory could not be written");
    }
    if (Engine::AnalyticsQueue(files, "queue.json").Size() != size + 1) {
        Broken("the queue written does not read back whole");
    }
}

}  // namespace Fuzz
