#pragma once

#include <memory>

#include "engine/base/OrderedMap.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonValue.h"

namespace Game {

// A parsed story document and its passages by name, in document order. The passages refer into
// `document`, which this struct keeps alive for as long as anyone holds it.
struct ParsedStory {
    std::shared_ptr<const Engine::JsonDocument> document;
    Engine::OrderedMap<Engine::JsonValue> levels;
};

}  // namespace Game
