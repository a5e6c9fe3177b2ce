#pragma once

#include <functional>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/json/JsonValue.h"
#include "game/persistence/Value.h"
#include "game/story/AmountRange.h"
#include "game/story/PlayerValues.h"

namespace Game {

// What a story is checked against besides itself.
struct StoryLintContext {
    // Whether the asset catalogue has a picture under the key.
    std::function<bool(std::string_view)> hasPicture;
    // The saved data of a new game: the first values that a picture key naming a saved key can yield.
    ValueMap startData;
    // The passages of the info document of the same version; null when there is none, and then every info
    // link is a finding.
    const Engine::OrderedMap<Engine::JsonValue>* infoPassages = nullptr;
    // The money a restart gives: the story version decides, so a document of unknown version may get either.
    AmountRange startMoney{PlayerValues::startMoneyOld, PlayerValues::startMoneyNew};
};

}  // namespace Game
