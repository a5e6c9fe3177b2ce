#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

// Heterogeneous lookup, so a std::string_view finds a std::string key without building a string.
// Deliberately not noexcept: libstdc++ then keeps each key's hash in its node, so a lookup hashes only the
// text it looks for instead of hashing again every key it passes in the bucket.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace Engine
