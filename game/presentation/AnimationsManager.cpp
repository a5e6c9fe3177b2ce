/*
 * Finds or makes the one animations manager and plays animations by name. When it wakes and claims
 * the shared `instance`, the manager registers the animation controllers it finds; Play then looks
 * names up in that registry.
 */
#include "game/presentation/AnimationsManager.h"

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"

namespace Game {

// Goes from cheapest to last resort: the recorded manager, then a search of the running objects,
// then a new one. Recording a found manager spares later calls the search.
AnimationsManager& AnimationsManager::Instance(Engine::RuntimeContext& runtime) {
    if (AnimationsManager* recorded = instance.Get()) {
        return *recorded;
    }
    if (AnimationsManager* found = runtime.FindObjectOfType<AnimationsManager>()) {
        instance = found;
        return *found;
    }
    // Made among the survivors, where it would move anyway; it wakes, claims `instance` and registers here.
    Engine::Object& object = runtime.Survivors().CreateObject("AnimationsManager");
    return object.AddComponent<AnimationsManager>();
}

void AnimationsManager::Awake() {
    // A manager that does not get the claim registers nothing.
    if (ClaimInstance(*this, true)) {
        RegisterAnimations();
    }
}

void AnimationsManager::RegisterAnimations() {
    for (AnimationControllerBase* animation : Context().FindObjectsOfType<AnimationControllerBase>()) {
        const std::string& name = animation->AnimationName();
        // The first animation with a name keeps it; a later one is logged and cannot be played by
        // name.
        if (!_animationControllers.TryAdd(name, Engine::Ref<AnimationControllerBase>(animation))) {
            Engine::Log::Warning("AnimationController with name " + name + " is already registered.");
        }
    }
}

void AnimationsManager::Play(std::string_view animationName) {
    const Engine::Ref<AnimationControllerBase>* registered = _animationControllers.Find(animationName);
    // A name never registered and an animation destroyed since both end up as null here, so they
    // share the error below.
    AnimationControllerBase* animation = registered != nullptr ? registered->Get() : nullptr;
    if (animation == nullptr) {
        Engine::Log::Error("[AnimationsManager] No AnimationController found with name: " +
                           std::string(animationName));
        return;
    }
    animation->Play();
}

}  // namespace Game
