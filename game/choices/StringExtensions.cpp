/*
 * Cuts, searches, counts, parses and formats text, with file-local helpers under the public static
 * functions. Slice and range searches go through Find, which hands exact ones to string_view::find
 * and walks code points with DecodeAt and MatchLengthAt when case is ignored. The slice functions
 * share FindSlice, so they agree on where a stretch begins and ends. Amounts take another path:
 * ToMBT has SevenDigits turn a float into decimal digits, then rounds and prints those digits as
 * text instead of doing float arithmetic.
 */
#include "game/choices/StringExtensions.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/base/FloatChars.h"
#include "engine/text/RichText.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"

namespace Game {
namespace {

// One decoded character and the bytes to step over to reach the next. DecodeAt returns a length
// from 1 to 4, never 0, so walks that step by it always move forward.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;  // bytes
};

// The code point starting at `at` (which is inside `text`); a byte that starts no valid sequence stands for
// itself, so every text can be walked.
CodePoint DecodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return {lead, 1};
    }
    // Tested before the loop, so a sequence cut off by the end of the text is not read past that
    // end.
    if (at + length > text.size()) {
        return {lead, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return {lead, 1};
        }
        // Each continuation byte adds six bits: for C3 A9 the value starts as 3, and (3 << 6) |
        // 0x29 gives 0xE9.
        value = (value << 6) | (next & 0x3Fu);
    }
    return {value, length};
}

// Simple one-to-one lower-casing of the scripts stories are written in: Latin, Greek and Cyrillic.
char32_t FoldCase(char32_t c) {
    // In these ranges a small letter stands 0x20 after its capital, so 0x416 becomes 0x436. 0xD7
    // is the multiplication sign amid the Latin letters, and 0x3A2 is unassigned.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    // This Cyrillic row has its small letters 0x50 further on: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    // Here the two cases alternate with the capital on the even number: 0x100 becomes 0x101, while
    // 0x101 is odd and falls through unchanged.
    if (((c >= 0x100 && c <= 0x12F) || (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) &&
        c % 2 == 0) {
        return c + 1;
    }
    return c;
}

// A letter, digit, combining mark or "_", as a regular expression's \w sees it. Outside the Latin, Greek
// and Cyrillic blocks, everything but punctuation, symbols and spaces counts as a letter.
bool IsWordCharacter(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    // From 0x80 to 0xBF only the two ordinal indicators and the micro sign count.
    if (c < 0xC0) {
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    }
    if (c < 0x370) {
        return c != 0xD7 && c != 0xF7;
    }
    if (c < 0x400) {
        return c != 0x375 && c != 0x37E && c != 0x384 && c != 0x385 && c != 0x387;
    }
    if (c < 0x530) {
        return c != 0x482 && c != 0x488 && c != 0x489;
    }
    return !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F) && c != 0xFEFF;
}

// Both sides are folded, so it makes no difference which of the two holds the capital.
bool CharactersMatch(char32_t a, char32_t b, StringComparison comparison) {
    return a == b || (comparison == StringComparison::OrdinalIgnoreCase && FoldCase(a) == FoldCase(b));
}

// Offsets count bytes from the start of the whole text, even when the search began further in.
// FindSlice uses the same pair for a stretch between delimiters.
struct Found {
    std::size_t position = 0;
    std::size_t length = 0;  // of the match in the searched text
};

// The match of `needle` in `text` that starts exactly at `at`, if there is one.
std::optional<std::size_t> MatchLengthAt(std::string_view text, std::size_t at, std::string_view needle,
                                         StringComparison comparison) {
    std::size_t inText = at;
    std::size_t inNeedle = 0;
    while (inNeedle < needle.size()) {
        if (inText >= text.size()) {
            return std::nullopt;
        }
        const CodePoint a = DecodeAt(text, inText);
        const CodePoint b = DecodeAt(needle, inNeedle);
        if (!CharactersMatch(a.value, b.value, comparison)) {
            return std::nullopt;
        }
        // Each side advances by the byte length of its own code point, and the result is measured
        // in the text, so callers must step by it and not by needle.size().
        inText += a.length;
        inNeedle += b.length;
    }
    return inText - at;
}

// The first match of `needle` at or after `from`; an empty needle is found at `from` itself.
std::optional<Found> Find(std::string_view text, std::string_view needle, std::size_t from,
                          StringComparison comparison = StringComparison::Ordinal) {
    if (comparison == StringComparison::Ordinal) {
        const std::size_t at = text.find(needle, from);
        return at == std::string_view::npos ? std::nullopt : std::optional<Found>(Found{at, needle.size()});
    }
    // The end of the text is tried too, since an empty needle matches there. DecodeAt must not be
    // called at that position, so a plain step of 1 ends the loop.
    for (std::size_t at = from; at <= text.size(); at += at < text.size() ? DecodeAt(text, at).length : 1) {
        if (auto length = MatchLengthAt(text, at, needle, comparison)) {
            return Found{at, *length};
        }
    }
    return std::nullopt;
}

// Where Slice's stretch lies in `value`.
std::optional<Found> FindSlice(std::string_view value, std::optional<std::string_view> from,
                               std::string_view to) {
    std::size_t begin = 0;
    if (from) {
        auto left = Find(value, *from, 0);
        if (!left) {
            return std::nullopt;
        }
        begin = left->position + left->length;
    }
    // Searching from `begin` ignores a `to` that stands earlier: in "a]b[c]" with "[" and "]",
    // begin is 4, the right side is found at 5, and the result is position 4, length 1. The
    // delimiters stay outside the stretch.
    auto right = Find(value, to, begin);
    if (!right) {
        return std::nullopt;
    }
    return Found{begin, right->position - begin};
}

// Replaces every occurrence of `pattern` (not empty) with nothing in one left-to-right pass.
std::string RemoveAll(std::string_view text, std::string_view pattern) {
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, copied)) {
        result.append(text, copied, at - copied);
        copied = at + pattern.size();
    }
    result.append(text, copied);
    return result;
}

void DropTrailing(std::string& text, char c) {
    while (!text.empty() && text.back() == c) {
        text.pop_back();
    }
}

// The range from '\t' to '\r' also takes in line feed, vertical tab and form feed. Unlike isspace,
// the test does not depend on the locale.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only narrows the view, so the result still points into the caller's text. Text made of nothing
// but blanks becomes empty.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// With the sizes equal, a match at 0 covers the whole text. The optional is tested for presence,
// not for its length.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && MatchLengthAt(text, 0, word, StringComparison::OrdinalIgnoreCase);
}

// A float carries 7 significant decimal digits when it is written.
constexpr int floatDigits = 7;

// A finite, positive float cut to 7 significant digits, halves away from zero: the digits (no trailing
// zeros dropped) and the power of ten of the first one.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};

SignificantDigits SevenDigits(float magnitude) {
    // A float's exact decimal expansion never needs more than 112 significant digits, so this text is exact
    // and the rounding below sees the true value.
    char buffer[160];
    // One digit, the point, 111 decimals, an exponent such as "e-45" and the terminator take 118
    // bytes, which fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.111e", static_cast<double>(magnitude));
    const std::string_view written(buffer);
    const std::size_t exponentAt = written.find('e');
    SignificantDigits result;
    // from_chars rejects a plus sign, so reading starts behind it in "e+03" but at the sign in
    // "e-05".
    std::from_chars(buffer + exponentAt + (written[exponentAt + 1] == '+' ? 2 : 1), buffer + written.size(),
                    result.exponent);
    const std::string_view mantissa = written.substr(0, exponentAt);  // "d.ddd..."
    result.digits.push_back(mantissa[0]);
    // Index 1 is the point. Digits two to seven are at indexes 2 to 7, and index 8 holds the digit
    // that decides the rounding.
    result.digits.append(mantissa.substr(2, floatDigits - 1));
    if (mantissa[2 + floatDigits - 1] >= '5') {
        std::size_t position = result.digits.size();
        while (position > 0 && result.digits[position - 1] == '9') {
            result.digits[--position] = '0';
        }
        // All seven digits were 9 and are now 0. Putting a 1 in front and dropping the last zero
        // keeps seven digits, so the exponent has to rise: 9999999 becomes 1000000 with one more
        // power of ten.
        if (position == 0) {
            result.digits.insert(result.digits.begin(), '1');
            result.digits.pop_back();
            ++result.exponent;
        } else {
            ++result.digits[position - 1];
        }
    }
    return result;
}

// The digits divided by 10^`scale` and rounded to a whole number, halves away from zero. Works on the
// decimal digits, so the division and the rounding are exact.
std::string ScaledWholeNumber(SignificantDigits number, int scale) {
    std::string& digits = number.digits;
    // How many of the digits stand before the decimal point once the number is scaled.
    const int wholeDigits = number.exponent + 1 - scale;
    // No digit is left before the point. With exactly 0 the first digit is the tenths and can
    // still round up: 999999.5 at scale 6 has exponent 5, so 5 + 1 - 6 is 0 and the 9 gives "1".
    // Below 0 the value is under a tenth.
    if (wholeDigits <= 0) {
        return wholeDigits == 0 && digits.front() >= '5' ? "1" : "0";
    }
    const auto whole = static_cast<std::size_t>(wholeDigits);
    // The number is longer than its seven digits, so zeros fill the rest: 1e20 at scale 12 has
    // nine whole digits and becomes "100000000".
    if (whole >= digits.size()) {
        digits.append(whole - digits.size(), '0');
        return digits;
    }
    const bool roundUp = digits[whole] >= '5';
    digits.resize(whole);
    if (roundUp) {
        std::size_t position = digits.size();
        while (position > 0 && digits[position - 1] == '9') {
            digits[--position] = '0';
        }
        // Unlike in SevenDigits, the text may grow here, because no exponent is returned to carry
        // the extra place: 999500 at scale 3 keeps "999", rounds up on the 5 and becomes "1000".
        if (position == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[position - 1];
        }
    }
    return digits;
}

// The general format: fixed point for powers of ten from -4 up to 6, otherwise "1.5E-05", with no trailing
// zeros after the point.
std::string GeneralText(SignificantDigits number) {
    std::string& digits = number.digits;
    // At least one digit has to stay, as the branches below rely on it.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = number.exponent;
    std::string text;
    if (exponent < -4 || exponent >= floatDigits) {
        text = digits.substr(0, 1);
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        char power[16];
        std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + power;
    }
    // Exponent -1 puts the first digit right behind the point, and each step further down adds a
    // zero: 0.05 has exponent -2 and digits "5", giving "0.05".
    if (exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // The whole part has exponent + 1 digits. 12.5 has digits "125" and exponent 1, so it splits
    // after two; 600 has only "6" left and gets its two zeros back.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        return digits + std::string(whole - digits.size(), '0');
    }
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

std::optional<std::int32_t> StringExtensions::ToInt(std::optional<std::string_view> value) {
    if (!value) {
        return std::nullopt;
    }
    std::string_view text = TrimBlanks(*value);
    // from_chars takes a minus sign but no plus.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) {
        text.remove_prefix(1);
    }
    // After a plus has been removed, a minus is no longer accepted as a sign, so "+-5" fails at
    // the digit test.
    const std::size_t firstDigit = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= firstDigit || !IsDigit(text[firstDigit])) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests are needed: "2147483648" reports an error, while "12a" parses as 12 and shows
    // only by `end` stopping early.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// Checks the syntax by hand while copying the number into `plain`, then leaves the conversion to
// FloatFromChars. The sign is kept apart and applied at the very end, so `plain` starts with a
// digit or the point.
std::optional<double> StringExtensions::ToDouble(std::optional<std::string_view> value) {
    if (!value) {
        return std::nullopt;
    }
    std::string_view text = TrimBlanks(*value);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoringCase(text, "Infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (EqualsIgnoringCase(text, "NaN")) {
        return std::numeric_limits<double>::quiet_NaN();
    }

    // The number again without its separators, for from_chars.
    std::string plain;
    std::size_t at = 0;
    std::size_t digits = 0;
    std::size_t wholeDigits = 0;  // before the point, leading zeros left out
    // A comma counts only after a digit and its position is not checked, so "1,234" and "12,34"
    // both read as 1234, while ",5" fails for having no digits.
    for (; at < text.size() && (IsDigit(text[at]) || (text[at] == ',' && digits > 0)); ++at) {
        if (text[at] != ',') {
            if (text[at] != '0' || wholeDigits > 0) {
                ++wholeDigits;
            }
            plain += text[at];
            ++digits;
        }
    }
    if (at < text.size() && text[at] == '.') {
        plain += text[at++];
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            plain += text[at];
            ++digits;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponentEnd = at + 1;
        if (exponentEnd < text.size() && (text[exponentEnd] == '+' || text[exponentEnd] == '-')) {
            ++exponentEnd;
        }
        const std::size_t exponentDigits = exponentEnd;
        while (exponentEnd < text.size() && IsDigit(text[exponentEnd])) {
            ++exponentEnd;
        }
        // An "e" with no digits behind it makes the whole text invalid instead of being left over.
        if (exponentEnd == exponentDigits) {
            return std::nullopt;
        }
        const std::string_view exponentText = text.substr(at + 1, exponentEnd - at - 1);
        plain += 'e';
        plain += exponentText;
        std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                        exponentText.data() + exponentText.size(), exponent);
        at = exponentEnd;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    double number = 0;
    const auto [end, error] = Engine::FloatFromChars(plain.data(), plain.data() + plain.size(), number);
    if (error == std::errc::result_out_of_range) {
        // Too large a number is an infinity, too small a one is zero.
        const bool huge = static_cast<long>(wholeDigits) + exponent > 0;
        number = huge ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return negative ? -number : number;
}

std::optional<std::string> StringExtensions::Substring(std::string_view value, std::string_view left,
                                                       std::string_view right) {
    return Slice(value, left, right);
}

std::optional<std::string> StringExtensions::Slice(std::string_view value,
                                                   std::optional<std::string_view> from,
                                                   std::string_view to) {
    auto slice = FindSlice(value, from, to);
    if (!slice) {
        return std::nullopt;
    }
    return std::string(value.substr(slice->position, slice->length));
}

std::string StringExtensions::RemoveSlice(std::string value, std::string_view leftSide,
                                          std::string_view rightSide) {
    auto slice = FindSlice(value, leftSide, rightSide);
    if (!slice) {
        return value;
    }
    value.erase(slice->position, slice->length);
    const std::string pair = std::string(leftSide) + std::string(rightSide);
    // With both sides empty the slice found was empty too, so the value is unchanged, and
    // RemoveAll must not get an empty pattern.
    if (pair.empty()) {
        return value;
    }
    return RemoveAll(value, pair);
}

std::string StringExtensions::RemoveSlices(std::string value, std::string_view leftSide,
                                           std::string_view rightSide) {
    const std::string pair = std::string(leftSide) + std::string(rightSide);
    if (pair.empty()) {
        return value;  // an empty slice at the start would be found forever
    }
    // Erasing a slice leaves its two delimiters touching, so the inner loop removes at least that
    // pair and each round shortens the text. It repeats because one pass can form a new pair:
    // "(a)(())" becomes "()(())", then "()", then nothing.
    while (auto slice = FindSlice(value, leftSide, rightSide)) {
        value.erase(slice->position, slice->length);
        while (value.find(pair) != std::string::npos) {
            value = RemoveAll(value, pair);
        }
    }
    return value;
}

std::string StringExtensions::ConfigureGameText(std::string value) {
    value = RemoveSlices(std::move(value), "(", ")");
    value = RemoveSlices(std::move(value), "[[", "]]");
    // Comes last because the cuts can expose line feeds: "Text\n(set: $a to 1)" is "Text\n" by now
    // and ends as "Text".
    DropTrailing(value, '\n');
    return value;
}

std::string StringExtensions::ConfigureIfLevels(std::string value) {
    // The left side includes "set:", so "(set: $x to 1)Hi (you)" becomes "Hi (you)".
    value = RemoveSlices(std::move(value), "(set:", ")");
    value = RemoveSlices(std::move(value), "[[", "]]");
    DropTrailing(value, '\n');
    return value;
}

std::string StringExtensions::RemoveNewLines(std::string value) {
    // The order shows in mixed endings: "a\t\n" becomes "a", but "a\n\t" loses only the tab and
    // keeps its line feed.
    DropTrailing(value, '\n');
    DropTrailing(value, '\t');
    return value;
}

// Tries the needle at each word boundary and counts it when the match ends on one as well. "Cat,
// cat and catalogue" holds "cat" twice, since the third match ends between two letters.
std::int32_t StringExtensions::PhrasesNumber(std::string_view value, std::string_view needle) {
    // Whether a word character ends right before `at` and whether one starts at `at`.
    auto wordBefore = [&](std::size_t at) {
        if (at == 0) {
            return false;
        }
        std::size_t start = at - 1;
        // Steps back over continuation bytes to the start of the preceding character, at most four
        // bytes in all. If the character decoded there does not end exactly at `at`, the bytes are
        // malformed and count as no word character.
        while (start > 0 && (static_cast<unsigned char>(value[start]) & 0xC0) == 0x80 && at - start < 4) {
            --start;
        }
        const CodePoint c = DecodeAt(value, start);
        return start + c.length == at ? IsWordCharacter(c.value) : false;
    };
    auto wordAt = [&](std::size_t at) {
        return at < value.size() && IsWordCharacter(DecodeAt(value, at).value);
    };
    auto boundary = [&](std::size_t at) { return wordBefore(at) != wordAt(at); };

    std::int32_t count = 0;
    std::size_t at = 0;
    while (at <= value.size()) {
        const auto length = boundary(at)
                                ? MatchLengthAt(value, at, needle, StringComparison::OrdinalIgnoreCase)
                                : std::nullopt;
        if (length && boundary(at + *length)) {
            ++count;
            // An empty match must not skip the step below, or the loop would stay at this position
            // for good.
            if (*length > 0) {
                at += *length;
                continue;
            }
        }
        at += at < value.size() ? DecodeAt(value, at).length : 1;
    }
    return count;
}

std::vector<std::string> StringExtensions::Ranges(std::string_view value, std::string_view start,
                                                  std::string_view end, StringComparison comparison) {
    std::vector<std::string> ranges;
    std::size_t searchFrom = 0;
    while (searchFrom < value.size()) {
        auto foundStart = Find(value, start, searchFrom, comparison);
        if (!foundStart) {
            break;
        }
        const std::size_t begin = foundStart->position + foundStart->length;
        auto foundEnd = Find(value, end, begin, comparison);
        if (!foundEnd) {
            break;
        }
        ranges.emplace_back(value.substr(begin, foundEnd->position - begin));
        // Resumes at the end delimiter, not behind it, so the same mark can close one stretch and
        // open the next: "|a|b|" with "|" on both sides gives "a" and "b". Progress comes from a
        // nonempty `start`, which puts the end found beyond the old searchFrom.
        searchFrom = foundEnd->position;
    }
    return ranges;
}

std::vector<std::string> StringExtensions::Substrings(std::string_view value, std::string_view start,
                                                      std::string_view end, StringComparison comparison) {
    return Ranges(value, start, end, comparison);
}

std::string StringExtensions::ToMBT(float num) {
    // These cases have to leave before SevenDigits, which looks for an exponent that the printed
    // forms of NaN and infinity lack.
    if (std::isnan(num)) {
        return "NaN";
    }
    if (std::isinf(num)) {
        return num > 0 ? "Infinity" : "-Infinity";
    }
    if (num == 0) {
        return "0";  // negative zero too: a HUD never shows "-0"
    }
    struct Row {
        float bound;  // compared in single precision: 1e12f is 999999995904
        int scale;
        char suffix;
    };
    // Largest first, since the first bound exceeded wins. The bounds are exclusive: 999 stays
    // plain, and 1e12f is not above its own bound, so it falls to the next row and reads "1000B".
    static constexpr Row rows[] = {{1e12f, 12, 'T'}, {1e9f, 9, 'B'}, {999999.0f, 6, 'M'}, {999.0f, 3, 'K'}};
    // The digits come from the magnitude and the sign goes in front afterwards, so negative
    // amounts round like positive ones: -1500 becomes "-2K".
    const std::string sign = num < 0 ? "-" : "";
    const SignificantDigits digits = SevenDigits(std::fabs(num));
    for (const Row& row : rows) {
        if (num > row.bound || num < -row.bound) {
            return sign + ScaledWholeNumber(digits, row.scale) + row.suffix;
        }
    }
    return sign + GeneralText(digits);
}

// Lays the whole text out on every call and keeps nothing of it.
float StringExtensions::Height(std::string_view value, float width, Engine::FontEngine& font) {
    return Engine::TextLayout::Build(Engine::ParsePlainText(value), font, Engine::Label::defaultFontSize,
                                     width)
        .Height();
}

}  // namespace Game
