#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class FontEngine;
}

namespace Game {

// How a search compares characters. Ignoring case folds Latin, Greek and Cyrillic letters one to one.
enum class StringComparison { Ordinal, OrdinalIgnoreCase };

// The game's text operations; each is free-standing and keeps no state. Positions are byte positions of the
// UTF-8 text; searches without a comparison are exact, which agrees with a culture-aware search for the
// ASCII delimiters the game uses.
class StringExtensions {
public:
    StringExtensions() = delete;

    // A decimal 32-bit integer with an optional sign and blanks around it; nullopt when absent, malformed or
    // out of range.
    static std::optional<std::int32_t> ToInt(std::optional<std::string_view> value);
    // A number with optional sign, thousands separators ",", decimal point ".", exponent and blanks around
    // it, or "Infinity", "-Infinity", "NaN"; too large a number is an infinity. nullopt when it does not
    // parse.
    static std::optional<double> ToDouble(std::optional<std::string_view> value);

    // What lies between the first `left` and the first `right` after it; nullopt when either is missing.
    static std::optional<std::string> Substring(std::string_view value, std::string_view left,
                                                std::string_view right);
    // Substring, except that an absent `from` starts the slice at the beginning of `value`.
    static std::optional<std::string> Slice(std::string_view value, std::optional<std::string_view> from,
                                            std::string_view to);
    // Cuts the first slice out of `value`, then every `leftSide` immediately followed by `rightSide`, in one
    // pass.
    static std::string RemoveSlice(std::string value, std::string_view leftSide, std::string_view rightSide);
    // Cuts slices and emptied pairs until none is left. Both sides empty removes nothing.
    static std::string RemoveSlices(std::string value, std::string_view leftSide, std::string_view rightSide);
    // A passage text without its "(...)" macros and "[[...]]" links, and without line feeds at the end.
    static std::string ConfigureGameText(std::string value);
    // The same, but only "(set:...)" assignments go, other parentheses stay.
    static std::string ConfigureIfLevels(std::string value);
    // Drops line feeds at the end, then tabs at the end.
    static std::string RemoveNewLines(std::string value);
    // How often `needle` occurs as a phrase of its own: ignoring case, not overlapping, with a word
    // boundary right before and right after it, as a regular expression's \b tests.
    static std::int32_t PhrasesNumber(std::string_view value, std::string_view needle);
    // Every stretch that follows a `start` and ends at the next `end`, in order. A start without an end
    // after it ends the search. `start` must not be empty.
    static std::vector<std::string> Ranges(std::string_view value, std::string_view start,
                                           std::string_view end, StringComparison comparison);
    // The same stretches as Ranges, as a list of its own.
    static std::vector<std::string> Substrings(std::string_view value, std::string_view start,
                                               std::string_view end, StringComparison comparison);

    // The height, in canvas units, that plain text in `font` at the default size needs to show `value`
    // wrapped to `width`; measured as labels measure.
    static float Height(std::string_view value, float width, Engine::FontEngine& font);

    // The short money format of the HUD: 1500 is "2K", 2500000 "3M", 5e9 "5B", 12.5 "12.5". Amounts are
    // cut to 7 significant digits first, as single-precision numbers are written, then scaled and rounded to
    // a whole number; both roundings take halves away from zero. The decimal point is always ".".
    static std::string ToMBT(float num);
};

}  // namespace Game
