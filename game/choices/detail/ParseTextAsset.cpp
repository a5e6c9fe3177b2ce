/*
 * Parses a text asset into a shared JSON document. Callers get nullptr for a missing asset and a
 * failed parse alike; only the latter is logged.
 */
#include "game/choices/detail/ParseTextAsset.h"

#include "engine/base/Log.h"

namespace Game::detail {

std::shared_ptr<const Engine::JsonDocument> ParseTextAsset(
    const std::shared_ptr<const Engine::TextAsset>& asset) {
    if (!asset) {
        return nullptr;
    }
    auto parsed = Engine::JsonDocument::Parse(asset->text, asset->name);
    if (!parsed) {
        Engine::Log::Error(parsed.ErrorMessage());
        return nullptr;
    }
    return std::move(parsed).Value();
}

}  // namespace Game::detail
