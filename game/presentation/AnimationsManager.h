#pragma once

#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "game/presentation/AnimationControllerBase.h"

namespace Engine {
class RuntimeContext;
}

namespace Game {

// The registry of the scene's named animations. The one manager survives scene changes and collects, once
// at its creation, every animation on the active objects of the loaded scenes under its name; animations
// that appear later, or were inactive then, are never registered.
class AnimationsManager : public Engine::Component, public Engine::SingleInstance<AnimationsManager> {
public:
    // The one manager: the recorded one, else a live one found in the runtime, else a new one on a new
    // object "AnimationsManager", which registers the animations active at that moment before it returns.
    static AnimationsManager& Instance(Engine::RuntimeContext& runtime);

    // Plays the animation registered under `animationName`; an unknown name (or one whose animation has been
    // destroyed since) plays nothing and is logged as an error.
    void Play(std::string_view animationName);

protected:
    void Awake() override;

private:
    void RegisterAnimations();

    // Every registered kind derives from AnimationControllerBase, whose references notice a destroyed object.
    Engine::OrderedMap<Engine::Ref<AnimationControllerBase>> _animationControllers;
};

}  // namespace Game
