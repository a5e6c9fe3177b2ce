/*
 * Resolves a key by one lookup in the saved data; only the chosen character's key has a default,
 * so another key saved as empty text gives empty text, not nullopt.
 */
#include "game/story/PictureKey.h"

namespace Game {

std::optional<std::string> SavedPictureKey(std::string_view key, const ValueMap& savedData) {
    if (key.empty()) {
        return std::nullopt;
    }
    const Value* stored = savedData.Find(key);
    std::optional<std::string> picture;
    if (stored != nullptr) {
        picture = TextOf(*stored);
    }
    if (key == chosenCharacterKey && (!picture || picture->empty())) {
        picture = std::string(defaultProtagonistPicture);
    }
    return picture;
}

}  // namespace Game
