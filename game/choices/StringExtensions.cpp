#include "game/choices/StringExtensions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Game {
namespace {

// A float carries 7 significant decimal digits when it is written.
constexpr int floatDigits = 7;

// `magnitude` (finite, not negative) cut to 7 significant digits, divided by 10^`scale` and rounded to a
// whole number with halves up. Works on the decimal digits, so the division and the rounding are exact.
std::string ScaledWholeNumber(float magnitude, int scale) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", floatDigits - 1, static_cast<double>(magnitude));
    const std::string_view written(buffer);
    const std::size_t exponentAt = written.find('e');
    std::string digits;
    for (char c : written.substr(0, exponentAt)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    const long exponent = std::strtol(buffer + exponentAt + 1, nullptr, 10);
    // How many of the digits stand before the decimal point once the number is scaled.
    const long wholeDigits = exponent + 1 - scale;
    if (wholeDigits <= 0) {
        return wholeDigits == 0 && digits.front() >= '5' ? "1" : "0";
    }
    if (wholeDigits >= static_cast<long>(digits.size())) {
        digits.append(static_cast<std::size_t>(wholeDigits) - digits.size(), '0');
        return digits;
    }
    const bool roundUp = digits[static_cast<std::size_t>(wholeDigits)] >= '5';
    digits.resize(static_cast<std::size_t>(wholeDigits));
    if (roundUp) {
        std::size_t position = digits.size();
        while (position > 0 && digits[position - 1] == '9') {
            digits[--position] = '0';
        }
        if (position == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[position - 1];
        }
    }
    return digits;
}

// The general format of a float: at most 7 significant digits, scientific below 1e-4 ("1.5E-05").
std::string GeneralText(float num) {
    if (num == 0) {
        return "0";  // negative zero too: a HUD never shows "-0"
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*g", floatDigits, static_cast<double>(num));
    std::string text(buffer);
    if (const std::size_t e = text.find('e'); e != std::string::npos) {
        text[e] = 'E';
    }
    return text;
}

}  // namespace

std::string StringExtensions::ToMBT(float num) {
    if (std::isnan(num)) {
        return "NaN";
    }
    if (std::isinf(num)) {
        return num > 0 ? "Infinity" : "-Infinity";
    }
    struct Row {
        float bound;  // compared in single precision: 1e12f is 999999995904
        int scale;
        char suffix;
    };
    static constexpr Row rows[] = {{1e12f, 12, 'T'}, {1e9f, 9, 'B'}, {999999.0f, 6, 'M'}, {999.0f, 3, 'K'}};
    for (const Row& row : rows) {
        if (num > row.bound || num < -row.bound) {
            std::string text = num < 0 ? "-" : "";
            text += ScaledWholeNumber(std::fabs(num), row.scale);
            text.push_back(row.suffix);
            return text;
        }
    }
    return GeneralText(num);
}

}  // namespace Game
