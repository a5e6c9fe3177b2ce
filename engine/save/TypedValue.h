#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

// One value of a saved key-value file, in the kinds the file keeps apart: none, text, a 32-bit integer
// and a boolean. "123" stays text and 1 stays an integer.
using TypedValue = std::variant<std::monostate, std::string, std::int32_t, bool>;

}  // namespace Engine
