/*
 * Turns one player value into the mediator call its row asks for. The row's `shown` kind picks the
 * call, and a Hidden row makes none.
 */
#include "game/story/HudFeed.h"

#include <string>

#include "game/ui/Mediator.h"

namespace Game {

void HudFeed::Show(Mediator& mediator, const PlayerValues::Row& row, std::int32_t value) {
    switch (row.shown) {
        case PlayerValues::Shown::Hidden:
            break;
        // Plain values share one setter, so the store key tells the mediator which value the text
        // belongs to.
        case PlayerValues::Shown::Plain:
            mediator.SetValue(row.storeKey, std::to_string(value));
            break;
        case PlayerValues::Shown::Money:
            mediator.SetMoney(static_cast<float>(value));
            break;
        case PlayerValues::Shown::Rating:
            mediator.SetRating(std::to_string(value), PlayerValues::RatingColour(value));
            break;
        case PlayerValues::Shown::Level:
            mediator.SetLevelCount(std::to_string(value));
            break;
    }
}

}  // namespace Game
