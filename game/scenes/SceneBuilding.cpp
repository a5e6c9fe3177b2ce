#include "game/scenes/SceneBuilding.h"

#include "engine/app/Log.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Game {

Engine::Object& CreateStretched(Engine::Object& parent, std::string name) {
    Engine::Object& object = parent.CreateChild(std::move(name));
    object.Rect().Stretch();
    return object;
}

Engine::Object& CreateStretchedRoot(Engine::Scene& scene, std::string name) {
    Engine::Object& object = scene.CreateObject(std::move(name));
    object.Rect().Stretch();
    return object;
}

Engine::Image& AddPicture(Engine::Object& object, const std::string& pictureKey) {
    auto& image = object.AddComponent<Engine::Image>();
    Engine::Ref<Engine::Image> target(image);
    object.GetRuntime().Assets().LoadPicture(pictureKey).OnCompleted([target, pictureKey](const auto& loaded) {
        if (!loaded) {
            Engine::Log::Warning(loaded.ErrorMessage());
        } else if (Engine::Image* alive = target.Get()) {
            alive->sprite = loaded.Value();
        }
    });
    return image;
}

}  // namespace Game
