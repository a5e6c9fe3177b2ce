#pragma once

namespace Engine {
class AssetCatalogue;
class Scene;
}  // namespace Engine

namespace Game {

// The scenes of the game, built in code: the boot scene the application opens in, and "Game".
void BuildBootScene(Engine::Scene& scene);
void BuildGameScene(Engine::Scene& scene);

// Registers every scene under its name ("Boot", "Game") in the catalogue.
void RegisterScenes(Engine::AssetCatalogue& assets);

}  // namespace Game
