#pragma once

#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/json/JsonValue.h"

namespace Game::Model {

// Every passage member the level changer has applied, by key, in the order first seen.
class PlayerValues {
public:
    Engine::OrderedMap<Engine::JsonValue> values;

    // Records `value` under `key` (a key seen before takes the newer value in its old place) and logs both,
    // the value as compact JSON.
    void SetValue(std::string_view key, Engine::JsonValue value);
};

}  // namespace Game::Model
