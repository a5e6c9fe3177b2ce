// The staged picture steps: load by key through the asset catalogue, then let the stage show the picture.

#include <string>
#include <utility>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/RuntimeContext.h"
#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/story/NewMainViewController.h"

namespace Game {

Engine::Task<> NewMainViewController::SettingBackground(std::string backgroundKey) {
    if (backgroundKey.empty()) {
        co_return;
    }
    auto loaded = co_await Context().Assets().LoadPicture(backgroundKey);
    // A key without a picture shows the previous background again.
    if (loaded) {
        backgroundSprite = loaded.Value();
    }
    co_await background->SetBackground(backgroundSprite);
}

Engine::Task<> NewMainViewController::SettingCharacter(std::string characterKey) {
    if (characterKey.empty()) {
        co_return;
    }
    // A chosen character's picture is already loaded; a map not supplied yet counts as empty.
    if (_selectableCharacters && _selectableCharacters->contains(characterKey)) {
        characterSprite = _selectableCharacters->find(characterKey)->second;
    } else {
        auto loaded = co_await Context().Assets().LoadPicture(characterKey);
        if (loaded) {
            characterSprite = loaded.Value();
        }
    }
    co_await character->SetCharacterInScreen(characterSprite, TryGetLevelValue<std::string>("type"));
}

}  // namespace Game
