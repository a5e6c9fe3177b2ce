#pragma once

#include <charconv>

namespace Engine {

// std::from_chars and std::to_chars for floating point, which the browser build's standard library (libc++
// 13) lacks. Where the library has them these are the standard calls; elsewhere the C library's conversions
// give the same results for the decimal forms the game reads and writes.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
// The shortest scientific text that reads back to `value`, as std::to_chars with chars_format::scientific.
std::to_chars_result ScientificToChars(char* first, char* last, double value);

}  // namespace Engine
