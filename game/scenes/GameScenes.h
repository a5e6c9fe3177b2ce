#pragma once

#include "game/scenes/BootSceneObjects.h"
#include "game/story/GameSceneViews.h"

namespace Engine {
class AssetCatalogue;
class Scene;
}  // namespace Engine

namespace Game {

// The scenes of the game, built in code: the boot scene the application opens in, "Game", and "NewGame" of
// the model layer.
// The boot scene also gives the objects it made that live on.
BootSceneObjects BuildBootScene(Engine::Scene& scene);
// Also gives the views it made for the controller, as it handed them to the scene's DependencyInjector.
GameSceneViews BuildGameScene(Engine::Scene& scene);
void BuildNewGameScene(Engine::Scene& scene);

// Registers every scene under its name ("Boot", "Game", "NewGame") in the catalogue.
void RegisterScenes(Engine::AssetCatalogue& assets);

}  // namespace Game
