#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/save/TypedValue.h"

namespace Engine {

// Reads what TypedMapWriter wrote: one MessagePack map from text to none, text, 32-bit integer or boolean.
// Any other input, whatever its bytes, is a failed Result whose message starts with the source's name.
class TypedMapReader {
public:
    // Called once per entry, in file order. Entries are delivered as they are read, so on a failure the
    // caller has seen a part of the map and should discard it.
    using EntryHandler = std::function<void(std::string_view key, TypedValue value)>;
    // Called once before the entries with how many the map announces, so the caller can reserve room. The
    // count is capped by what the input could hold, so a damaged header cannot ask for gigabytes.
    using SizeHandler = std::function<void(std::size_t count)>;

    // `sourceName` (usually the file's path) only names the input in error messages.
    static Result<void> Read(std::string_view bytes, std::string_view sourceName, const EntryHandler& onEntry,
                             const SizeHandler& onSize = {});
};

}  // namespace Engine
