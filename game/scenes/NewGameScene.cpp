#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"
#include "game/model/LevelChanger.h"
#include "game/model/Mediator.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneBuilding.h"

namespace Game {

void BuildNewGameScene(Engine::Scene& scene) {
    CreateStretchedRoot(scene, "Canvas");
    Engine::Object& model = scene.CreateObject("Model");
    auto& levelChanger = model.CreateChild("LevelChanger").AddComponent<Model::LevelChanger>();
    // The passage store arrives with the objects that survived the scene change (the model boot keeps it).
    levelChanger.levelsData = scene.Context().FindObjectOfType<LevelsData>();
    model.CreateChild("Mediator").AddComponent<ViewModel::Mediator>().levelChanger = &levelChanger;
}

}  // namespace Game
