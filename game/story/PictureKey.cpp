#include "game/story/PictureKey.h"

namespace Game {

std::optional<std::string> SavedPictureKey(std::string_view key, const ValueMap& savedData) {
    if (key.empty()) {
        return std::nullopt;
    }
    const Value* stored = savedData.Find(key);
    if (stored == nullptr) {
        return std::nullopt;
    }
    return TextOf(*stored);
}

}  // namespace Game
