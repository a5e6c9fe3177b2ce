/*
 * The boot runs as one coroutine started from Awake. Boot awaits the services and the story data,
 * loads the saved data and hands its loader to the controller; StartGame then zooms the background
 * and loads the game scene. A failure at any of these steps leaves as an exception with a common
 * prefix, and the kept handle reports it through Failed.
 */
#include "game/boot/Bootstrap.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/tween/RectTweens.h"
#include "engine/ui/ImageTweens.h"

namespace Game {
namespace {

constexpr double fillSeconds = 0.5;
constexpr double zoomSeconds = 3.0;
constexpr float zoomScale = 1.1f;
constexpr int gameScenePriority = 100;

}  // namespace

void Bootstrap::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("background", background);
    required.Require("firebase", firebase);
    required.Require("analytics", analytics);
    required.Require("mainViewController", mainViewController);
    required.Require("levelsData", levelsData);
    required.Require("fill", fill);
}

void Bootstrap::Awake() {
    boot_ = StartCoroutine(Boot());
}

Engine::Task<> Bootstrap::Boot() {
    Engine::RuntimeContext& runtime = Context();
    try {
        // This object must have a parent, since it is the parent that is marked to survive the
        // scene change.
        runtime.MarkToSurvive(*GetObject().Parent());
        runtime.SetTargetFrameRate(60);
        AnimateFill(0.15f);
        AnimateFill(0.3f);
        co_await firebase->Init();
        AnimateFill(0.45f);
        AnimateFill(0.6f);
        analytics->Init();
        AnimateFill(0.75f);
        co_await levelsData->Init();
        // A failed story load is reported by a flag after the wait, so it is turned into an
        // exception here to stop the boot like other failures.
        if (levelsData->LoadFailed()) {
            throw std::runtime_error("the story document \"" + levelsData->AssetKey() +
                                     "\" could not be loaded");
        }
        AnimateFill(0.9f);
        auto loader =
            std::make_shared<SaveLoader>(runtime.Data(), SaveLoader::SizeLimit(runtime.GetSettings()));
        // A damaged file has been kept aside and play goes on from the backup or the start data; a file that
        // could not be read at all stays for the next start, and this one must not save over it.
        if (auto loaded = loader->Load(); !loaded && loaded.Code() != Engine::ErrorCode::Corrupt) {
            throw std::runtime_error(loaded.ErrorMessage());
        }
        AnimateFill(1.0f);
        // Set only once loading has gone through, and before the game scene loads, because the
        // wiring there calls the controller's Init.
        mainViewController->saveLoader = loader;
    } catch (const std::exception& error) {
        // The error becomes a runtime_error whatever its type was; its message is kept after the
        // prefix.
        throw std::runtime_error(std::string("The boot stopped: ") + error.what());
    }
    // Outside the try block, because StartGame adds the prefix to its own load failure and would
    // otherwise get it twice.
    co_await StartGame();
}

Engine::Task<> Bootstrap::StartGame() {
    Engine::RuntimeContext& runtime = Context();
    // The scene load waits for the whole zoom. At 3 seconds it also leaves time for the last 0.5
    // second fill to reach the end of the bar.
    co_await Engine::TweenScale(runtime.Tweens(), *background, zoomScale, zoomSeconds);
    auto loaded = co_await runtime.LoadScene(
        "Game", {.mode = Engine::LoadSceneMode::Single, .priority = gameScenePriority});
    if (!loaded) {
        throw std::runtime_error("The boot stopped: " + loaded.ErrorMessage());
    }
}

// Starts the tween and returns without waiting, so the bar never holds up the boot.
void Bootstrap::AnimateFill(float target) {
    Engine::TweenFill(Context().Tweens(), *fill, target, fillSeconds).SetEase(Engine::Ease::Linear);
}

}  // namespace Game
