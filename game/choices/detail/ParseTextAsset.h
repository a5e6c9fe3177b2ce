#pragma once

#include <memory>

#include "engine/assets/TextAsset.h"
#include "engine/json/JsonDocument.h"

namespace Game::detail {

// The document a holder was given, parsed; nothing without an asset, and a text that does not parse is
// logged with its line and column.
std::shared_ptr<const Engine::JsonDocument> ParseTextAsset(
    const std::shared_ptr<const Engine::TextAsset>& asset);

}  // namespace Game::detail
