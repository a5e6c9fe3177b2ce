#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneBuilding.h"

namespace Game {

void BuildGameScene(Engine::Scene& scene) { CreateStretchedRoot(scene, "Canvas"); }

}  // namespace Game
