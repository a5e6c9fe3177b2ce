#pragma once

#include <optional>
#include <string>

namespace Game {

// What taking one choice would charge now, as its button shows it. The story works it out from the passage
// the choice leads to without entering it.
struct CellPrice {
    // One currency the choice charges.
    struct Charge {
        std::string amount;      // as the heads-up display writes it: "$50K", "10"
        bool affordable = true;  // false: this is the currency the player is short of now
        bool operator==(const Charge&) const = default;
    };

    std::optional<Charge> money;
    std::optional<Charge> diamonds;
    // What a tap now is refused for, as the player reads it; empty when the move would go on.
    std::string refusal;

    bool Costly() const { return money.has_value() || diamonds.has_value(); }
    bool operator==(const CellPrice&) const = default;
};

}  // namespace Game
