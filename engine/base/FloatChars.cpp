/*
 * Converts floating point to and from text with the standard calls where the library has them, and
 * with the C library otherwise. In the fallback, both parsers share ParseWith, which screens the
 * input, parses a copy and maps the stopping point back to the caller's range. A failed parse
 * leaves the value untouched. ScientificToChars tries growing precisions until the text reads back
 * unchanged.
 */
#include "engine/base/FloatChars.h"

#if !defined(__cpp_lib_to_chars)
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace Engine {

#if defined(__cpp_lib_to_chars)

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result ScientificToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}

#else

namespace {

template <class Number, class Parse>
std::from_chars_result ParseWith(const char* first, const char* last, Number& value, Parse parse) {
    // strtod also takes leading space, a plus sign and hexadecimal digits, which from_chars refuses.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // Tested after the minus sign, so a lone "-", "- 5" and "-+5" are refused as well as an empty
    // range.
    if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) != 0 || *digits == '+') {
        return {first, std::errc::invalid_argument};
    }
    // The caller's range need not end in a null character, which strtod relies on to stop.
    std::string text(first, last);
    const std::size_t at = static_cast<std::size_t>(digits - first);
    // Cuts the text after the zero: "0x1F" becomes "0", so the result is 0 and parsing stops at
    // the x.
    if (text.size() > at + 1 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        text.resize(at + 1);
    }
    // A successful strtod does not clear errno, so an older ERANGE would be taken for this call's.
    errno = 0;
    char* end = nullptr;
    Number parsed = parse(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    // The value stays as it was, yet the returned pointer is already past the number.
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc{}};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return ParseWith(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return ParseWith(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

std::to_chars_result ScientificToChars(char* first, char* last, double value) {
    // The fewest digits that read back to the same double; printf rounds correctly, so that text is the
    // nearest of its length, as to_chars's is.
    char text[40];
    // Precision counts digits after the point: 0.1 is done at 0 as "1e-01", while 1.25 goes on to
    // 2 as "1.25e+00". A NaN equals nothing, so it runs through the whole loop and keeps the last
    // text.
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    const std::size_t size = std::strlen(text);
    // The terminator is not counted or copied, so "1e-01" fits a buffer of exactly 5 characters.
    if (static_cast<std::size_t>(last - first) < size) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, size);
    return {first + size, std::errc{}};
}

#endif

}  // namespace Engine
