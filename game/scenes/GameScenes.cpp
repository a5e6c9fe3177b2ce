/*
 * Registers the boot and game builders under the names that scenes load by.
 */
#include "game/scenes/GameScenes.h"

#include "engine/assets/AssetCatalogue.h"

namespace Game {

void RegisterScenes(Engine::AssetCatalogue& assets) {
    assets.RegisterScene("Boot", BuildBootScene);
    assets.RegisterScene("Game", BuildGameScene);
}

}  // namespace Game
