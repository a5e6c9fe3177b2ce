#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"
#include "engine/ui/CoverFitter.h"
#include "game/presentation/AnimationController.h"
#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"

namespace Game::GameSceneParts {
namespace {

// The background is wider than the screen by more than its swing (and the swing's overshoot), so its edges
// never show; taller in proportion, so the picture keeps its shape.
constexpr float backgroundOverhang = 240;
constexpr float canvasAspect = Engine::Scene::ReferenceCanvasSize.x / Engine::Scene::ReferenceCanvasSize.y;
// A character stands on the stage's floor, a little above the screen's bottom edge, and reaches up to just
// under the heads-up display, so a taller stage shows a taller figure. Wide enough that the height decides
// a standing figure's size, so its feet are always on the floor; the text panel and the choices pass in
// front of its legs.
constexpr float characterFloor = 300;
constexpr float characterHeadroom = 230;
constexpr float characterWidth = 800;

Engine::Image& CreateCharacterImage(Engine::Object& stage, std::string name, float x) {
    Engine::Object& object = stage.CreateChild(std::move(name));
    Engine::RectTransform& rect = object.Rect();
    rect.anchorMin = {0.5f, 0};
    rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {x, characterFloor};
    rect.sizeDelta = {characterWidth, -(characterFloor + characterHeadroom)};
    auto& image = object.AddComponent<Engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

}  // namespace

Stage BuildStage(Engine::Object& canvas) {
    // What shows before the first background arrives (behind the first-launch panel, say).
    auto& backdrop = CreateStretched(canvas, "Backdrop").AddComponent<Engine::Image>();
    backdrop.color = Style::navy;
    backdrop.raycastTarget = false;
    // The room the background swings in; the picture covers it at the shape it was drawn, so a taller screen
    // cuts its sides rather than stretching it.
    Engine::Object& swingRoom = CreateStretched(canvas, "BackgroundRoom");
    swingRoom.Rect().sizeDelta = {backgroundOverhang, backgroundOverhang / canvasAspect};
    Engine::Object& backgroundObject = swingRoom.CreateChild("Background");
    backgroundObject.AddComponent<Engine::CoverFitter>().aspectRatio = canvasAspect;
    auto& backgroundImage = backgroundObject.AddComponent<Engine::Image>();
    // Nothing until the first picture arrives, then the picture as drawn.
    backgroundImage.color = Engine::Color::Clear();
    backgroundImage.raycastTarget = false;
    auto& background = backgroundObject.AddComponent<Background>();
    background.background = &backgroundImage;

    Engine::Object& stageObject = CreateStretched(canvas, "Character");
    auto& character = stageObject.AddComponent<Character>();
    character.left = &CreateCharacterImage(stageObject, "Left", Character::leftXPositionBehindScreen);
    character.right = &CreateCharacterImage(stageObject, "Right", Character::rightXPositionBehindScreen);
    character.rightSecond =
        &CreateCharacterImage(stageObject, "RightSecond", Character::rightXPositionInScreen);
    // The crossfade's incoming picture shows only while it fades in; the other two wait behind the screen.
    character.rightSecond->color = Engine::Color::Clear();
    return {&background, &character};
}

void BuildPlusMoney(Engine::Object& canvas) {
    // Named as the story names it; the animations manager registers it under that name.
    Engine::Object& object = CreatePlaced(canvas, "PlusMoney", {.anchor = {0.5f, 0.62f}, .size = {520, 520}});
    auto& image = object.AddComponent<Engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    auto& animation = object.AddComponent<AnimationController>();
    Engine::Ref<AnimationController> target(animation);
    canvas.Context().Assets().LoadPicturesWithLabel("PlusMoney").OnCompleted([target](const auto& loaded) {
        if (!loaded) {
            Engine::Log::Warning(loaded.ErrorMessage());
            return;
        }
        if (AnimationController* alive = target.Get()) {
            auto frames = loaded.Value();
            // Frames are numbered in their keys.
            std::sort(frames.begin(), frames.end(),
                      [](const auto& a, const auto& b) { return a->name < b->name; });
            alive->_frames = std::move(frames);
        }
    });
}

}  // namespace Game::GameSceneParts
