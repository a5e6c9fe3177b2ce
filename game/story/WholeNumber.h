#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Game {

// A passage's whole-number text ("100", "-50", " +7 "): decimal digits with an optional sign, blanks around
// allowed; nullopt for anything else or a value outside 32 bits.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// a + b, held at the 32-bit bounds instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

}  // namespace Game
