/*
 * A round trip through the saved-data format: the input is read into a list of entries, the list
 * is written out, and the result is read again and compared with the first list. Input the reader
 * refuses ends the run quietly.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/save/TypedMapReader.h"
#include "engine/save/TypedMapWriter.h"
#include "fuzz/FuzzTargets.h"

namespace Fuzz {
namespace {

using Entries = std::vector<std::pair<std::string, Engine::TypedValue>>;

// A list rather than a map, so the order of entries and repeated keys take part in the comparison.
// When ok is false the list may hold the entries read before the failure.
Entries Read(std::string_view bytes, bool& ok) {
    Entries entries;
    ok = Engine::TypedMapReader::Read(bytes, "fuzz", [&](std::string_view key, Engine::TypedValue value) {
             entries.emplace_back(std::string(key), std::move(value));
         }).Ok();
    return entries;
}

}  // namespace

// Whatever the reader accepts, written again, reads back the same.
void SavedData(std::span<const std::uint8_t> bytes) {
    bool ok = false;
    const Entries entries = Read(Text(bytes), ok);
    if (!ok) {
        return;
    }
    Engine::TypedMapWriter writer;
    // The count goes in ahead of the entries, so it must equal the number of Add calls below.
    writer.BeginMap(entries.size());
    for (const auto& entry : entries) {
        const std::string& key = entry.first;
        const Engine::TypedValue& value = entry.second;
        std::visit(
            [&](const auto& typed) {
                // Strings are passed as views; other alternatives keep their own type, which picks
                // the matching Add.
                if constexpr (std::is_same_v<std::decay_t<decltype(typed)>, std::string>) {
                    writer.Add(key, std::string_view(typed));
                } else {
                    writer.Add(key, typed);
                }
            },
            value);
    }
    const std::string written = std::move(writer).Finish();
    bool again = false;
    // Read sets the flag, and the left side of || is evaluated first, so the flag is up to date
    // when tested.
    if (Read(written, again) != entries || !again) {
        Broken("a saved map read back differs from what was written");
    }
}

}  // namespace Fuzz
