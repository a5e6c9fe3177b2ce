/*
 * Reads whole numbers from passage text and adds them within 32 bits, giving no value or a bound
 * where plain arithmetic would overflow.
 */
#include "game/story/WholeNumber.h"

#include <charconv>
#include <limits>

namespace Game {

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a "-" but no "+", so the plus is removed here. "+-5" has to be refused
    // first, or it would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing `end` refuses "12a", where from_chars stops after 12. A lone "+" is empty by now
    // and is refused as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    // The 64-bit sum cannot overflow: 2147483647 + 1 is exact here and is then held at 2147483647.
    std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (sum < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace Game
