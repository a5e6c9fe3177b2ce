/*
 * Finds the pricing component on a list's object, adding one when absent.
 */
#include "game/choices/CellPricing.h"

namespace Game {

CellPricing& CellPricing::Of(Engine::Object& list) {
    if (auto* pricing = list.GetComponent<CellPricing>()) {
        return *pricing;
    }
    return list.AddComponent<CellPricing>();
}

}  // namespace Game
