/*
 * Runs the boot as a coroutine started by Awake, and offers StartGame as a separate one that
 * animates `background` and then changes scene. Both report failure by throwing.
 */
#include "game/model/Bootstrap.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/tween/RectTweens.h"

namespace Game::Model {
namespace {

constexpr int framesPerSecond = 60;
constexpr double zoomSeconds = 3.0;
constexpr float zoomScale = 1.1f;
constexpr int newGameScenePriority = 100;

}  // namespace

void Bootstrap::Awake() { StartCoroutine(Boot()); }

Engine::Task<> Bootstrap::Boot() {
    Engine::RuntimeContext& runtime = Context();
    try {
        // The boot's parent carries what has to outlive the scene; a boot at the root keeps itself.
        Engine::Object* parent = GetObject().Parent();
        runtime.MarkToSurvive(parent != nullptr ? *parent : GetObject());
        runtime.SetTargetFrameRate(framesPerSecond);
        co_await level->Init();
        // Init can complete without having loaded anything, so the flag has to be asked. Throwing
        // here sends this failure through the catch below, where it gets the same prefix as an
        // exception from Init.
        if (level->LoadFailed()) {
            throw std::runtime_error("the story document \"" + level->AssetKey() + "\" could not be loaded");
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("The model boot stopped: ") + error.what());
    }
}

Engine::Task<> Bootstrap::StartGame() {
    Engine::RuntimeContext& runtime = Context();
    // Awaiting the tween keeps the scene load from starting until the animation is done.
    co_await Engine::TweenScale(runtime.Tweens(), *background, zoomScale, zoomSeconds);
    auto loaded = co_await runtime.LoadScene(
        "NewGame", {.mode = Engine::LoadSceneMode::Single, .priority = newGameScenePriority});
    if (!loaded) {
        throw std::runtime_error("The model boot could not open the scene: " + loaded.ErrorMessage());
    }
}

}  // namespace Game::Model
