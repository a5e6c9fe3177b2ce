#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/base/OrderedMap.h"
#include "engine/json/JsonValue.h"

namespace Game {

// One value of the saved-data store or of a level dictionary: none, text, a 32-bit integer, a boolean, or
// (only in level dictionaries) a JSON sub-tree of the story document.
using Value = std::variant<std::monostate, std::string, std::int32_t, bool, Engine::JsonValue>;

// A string-keyed map of values in insertion order with constant-time lookups: both the saved-data store
// and every level dictionary, so the controller's `level` can refer to either.
using ValueMap = Engine::OrderedMap<Value>;
using SharedValueMap = std::shared_ptr<ValueMap>;

// The text of a stored value as conditions compare it: text is itself, an integer its decimal text,
// a boolean "True" or "False"; none and JSON sub-trees have no text.
std::string TextOf(const Value& value);

}  // namespace Game
