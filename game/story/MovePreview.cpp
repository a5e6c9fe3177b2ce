/*
 * Works out what entering a passage would cost by running the real move on a copy of the player's
 * values. The passage is resolved first, then Move gives an outcome, and a table of currencies
 * turns the changes and that outcome into charges and a refusal text.
 */
#include "game/story/MovePreview.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/choices/StringExtensions.h"
#include "game/story/PassageResolver.h"

namespace Game {
namespace {

using Outcome = PlayerValues::Outcome;

// One row for each currency a move can charge: where the player holds it, which outcome means too
// little of it, which part of CellPrice receives the charge, and how it is named and written.
// Price reads everything that differs between currencies from here.
struct Currency {
    std::int32_t PlayerValues::*field;
    Outcome shortOf;
    std::optional<CellPrice::Charge> CellPrice::*mark;
    const char* name;
    std::string (*format)(std::int32_t);
};

std::string PlainText(std::int32_t count) {
    return std::to_string(count);
}

// As the heads-up display shows money: "$500K".
std::string MoneyText(std::int32_t money) {
    return "$" + StringExtensions::ToMBT(static_cast<float>(money));
}

const Currency currencies[] = {
    {&PlayerValues::money, Outcome::RefusedForMoney, &CellPrice::money, "money", &MoneyText},
    {&PlayerValues::diamonds, Outcome::RefusedForDiamonds, &CellPrice::diamonds, "diamonds", &PlainText},
};

}  // namespace

CellPrice MovePreview::Price(Engine::JsonValue target, const ValueMap& savedData,
                             const PlayerValues& values) {
    const ResolvedPassage resolved = PassageResolver::Resolve(target, savedData);
    // The move's own rule on a copy: the player's values are not touched.
    PlayerValues after = values;
    const Outcome outcome = after.Move(resolved.changes, !resolved.notWholeNumber);
    CellPrice price;
    for (const Currency& currency : currencies) {
        // A change of -500 becomes a cost of 500. A payment of +200 gives -200, which is clamped
        // to 0 and so leaves no mark. The lowest 32-bit value would cost 2147483648 and is held at
        // 2147483647.
        const std::int32_t change = resolved.changes[PlayerValues::IndexOf(currency.field)].value_or(0);
        // The charge as a positive amount; the most negative change has no positive twin in 32 bits.
        const auto cost = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(-std::int64_t{change}, 0, std::numeric_limits<std::int32_t>::max()));
        const bool isShort = outcome == currency.shortOf;
        if (cost > 0) {
            price.*currency.mark = CellPrice::Charge{currency.format(cost), !isShort};
        }
        // The amount the player has comes from `values`, not from the copy, which Move may have
        // changed.
        if (isShort) {
            price.refusal = std::string("Not enough ") + currency.name + ": this costs " +
                            currency.format(cost) + ", you have " + currency.format(values.*currency.field);
        }
    }
    return price;
}

}  // namespace Game
