#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/choices/CellPrice.h"
#include "game/choices/RefusalNotice.h"

namespace Game {

// What the buttons of one choice list share, on the list's object: the story's answer to what a choice would
// charge, and the notice that says why a tap was refused.
class CellPricing : public Engine::Component {
public:
    // The player's currencies, which the prices depend on while a passage is shown.
    struct Purse {
        std::int32_t money = 0;
        std::int32_t diamonds = 0;
        bool operator==(const Purse&) const = default;
    };

    // Set by the story when it is wired; until then no choice shows a price.
    std::function<CellPrice(const std::string& link)> priceOf;
    std::function<Purse()> purse;
    // Set in the scene; none: a refused tap only shakes its button.
    Engine::Ref<RefusalNotice> notice;

    // The list's pricing, made on first use.
    static CellPricing& Of(Engine::Object& list);
};

}  // namespace Game
