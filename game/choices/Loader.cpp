/*
 * Parses the text asset and returns its "passages" node, keeping the document that node belongs
 * to.
 */
#include "game/choices/Loader.h"

#include "game/choices/detail/ParseTextAsset.h"

namespace Game {

std::optional<Engine::JsonValue> Loader::Load() {
    document_ = detail::ParseTextAsset(textAsset);
    if (!document_) {
        return std::nullopt;
    }
    return document_->Root()["passages"];
}

}  // namespace Game
