#include "engine/core/Scene.h"
#include "engine/ui/CoverFitter.h"
#include "game/boot/Bootstrap.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneBuilding.h"
#include "game/services/Facebook.h"

namespace Game {

BootSceneObjects BuildBootScene(Engine::Scene& scene) {
    // The boot screen goes with the scene change; everything under "BootObjects" lives on.
    Engine::Object& screen = CreateStretchedRoot(scene, "BootScreen");
    Engine::Object& background = CreateStretched(screen, "Background");
    AddPicture(background, "boot_background");
    // Drawn for the portrait canvas; a taller screen cuts its sides rather than stretching it.
    background.AddComponent<Engine::CoverFitter>().aspectRatio =
        Engine::Scene::ReferenceCanvasSize.x / Engine::Scene::ReferenceCanvasSize.y;

    Engine::Object& bar = screen.CreateChild("LoadingBar");
    bar.Rect().SetAnchors({0.5f, 0.18f});
    bar.Rect().sizeDelta = {760, 56};
    AddPicture(bar, "boot_bar_frame");
    Engine::Object& fillObject = CreateStretched(bar, "Fill");
    fillObject.Rect().sizeDelta = {-16, -16};
    Engine::Image& fill = AddPicture(fillObject, "boot_bar_fill");
    fill.type = Engine::Image::Type::Filled;
    fill.fillAmount = 0;

    Engine::Object& objects = scene.CreateObject("BootObjects");
    auto& controller = objects.CreateChild("NewMainViewController").AddComponent<NewMainViewController>();
    auto& levelsData = objects.CreateChild("LevelsData").AddComponent<LevelsData>();
    auto& firebase = objects.CreateChild("FirebaseAdapter").AddComponent<FirebaseAdapter>();
    auto& analytics = objects.CreateChild("Analytics").AddComponent<Analytics>();
    objects.CreateChild("Facebook").AddComponent<Facebook>();
    controller.levelsData = &levelsData;

    // Created last, so every boot object has woken when the boot sequence starts.
    auto& bootstrap = objects.CreateChild("Bootstrap").AddComponent<Bootstrap>();
    bootstrap.background = &background.Rect();
    bootstrap.firebase = &firebase;
    bootstrap.analytics = &analytics;
    bootstrap.mainViewController = &controller;
    bootstrap.levelsData = &levelsData;
    bootstrap.fill = &fill;
    return {.controller = &controller,
            .levelsData = &levelsData,
            .firebase = &firebase,
            .analytics = &analytics,
            .bootstrap = &bootstrap};
}

}  // namespace Game
