#pragma once

#include <string>

namespace Game {

// The game's text operations; each is free-standing and keeps no state.
class StringExtensions {
public:
    StringExtensions() = delete;

    // The short money format of the HUD: 1500 is "2K", 2500000 "3M", 5e9 "5B", 12.5 "12.5". Amounts are
    // cut to 7 significant digits first, as single-precision numbers are written, then scaled and rounded
    // with halves away from zero; the decimal point is always ".".
    static std::string ToMBT(float num);
};

}  // namespace Game
