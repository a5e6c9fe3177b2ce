#pragma once

#include <algorithm>
#include <cstdint>

namespace Game {

// The amounts of one currency that a reader may hold at a place of the story, from `low` to `high`.
struct AmountRange {
    std::int32_t low = 0;
    std::int32_t high = 0;

    AmountRange Hull(const AmountRange& other) const {
        return {std::min(low, other.low), std::max(high, other.high)};
    }
    bool operator==(const AmountRange&) const = default;
};

}  // namespace Game
