#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/time/FrameTime.h"

namespace Engine {

class RuntimeContext;
class SessionContext;

// The loaded scenes and the survivors of scene changes: building a scene and waking its components in
// creation order, the life-cycle calls of a frame, the application events, find-by-type, and destruction
// deferred to one point of the frame. It knows no service; the runtime that owns it drives it.
class World {
public:
    // `context` is what the components of this world reach; it outlives the world.
    // `session` is made current while the world builds a scene, sends an application event or ends, so that
    // what its components claim and log is that session's; both outlive the world.
    World(RuntimeContext& context, SessionContext& session);
    // Every component still alive hears OnDestroy.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    RuntimeContext& Context() const { return context_; }

    // A new, empty scene built by `build`; its components wake once the builder has returned.
    Scene& BuildScene(const std::string& name, const std::function<void(Scene&)>& build);
    // Destroys every loaded scene, with the destructions already asked for; the survivors stay.
    void UnloadScenes();
    std::vector<Scene*> LoadedScenes() const;
    Scene& Survivors() { return *survivors_; }

    // Moves the object (with everything under it) to the survivors' scene.
    void MarkToSurvive(Object& object);
    // Destroys the object and everything under it at the end of the frame.
    void Destroy(Object& object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&](Component& component) {
            if (found == nullptr) {
                found = dynamic_cast<T*>(&component);
            }
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachComponent(includeInactive, [&](Component& component) {
            if (auto* match = dynamic_cast<T*>(&component)) {
                found.push_back(match);
            }
        });
        return found;
    }
    // Every component of every loaded scene, survivors last, in hierarchy order.
    void ForEachComponent(bool includeInactive, const std::function<void(Component&)>& visit) const;

    // Start for the components that have not started yet, then Update for every active one.
    void StartAndUpdate(const FrameTime& time);
    // Applies the destructions asked for so far, with those asked for by the OnDestroy calls they cause.
    void ApplyDestroys();

    // Application events from the front end.
    void Pause(bool paused);
    void Quit();

    // Counts the changes to what is on screen that the layout's look over the trees found (LayoutRebuilder),
    // so that a draw list made at one count stays right for as long as the count stands still.
    std::uint64_t ScreenChanges() const { return screenChanges_; }
    void CountScreenChange() { ++screenChanges_; }

private:
    friend class Object;
    void OnComponentAttached(Component& component);
    // Components, objects or active flags changed: the components that update are collected again.
    void StructureChanged() { ++structure_; }
    void Wake(Object& object);
    void WakeComponent(Component& component);
    std::vector<Component*> ActiveComponents() const;
    template <class OnComponent>
    void VisitAll(bool includeInactive, OnComponent& visit) const;
    void DestroyNow(Object& object);
    void DestroyScene(Scene& scene);
    static void CallOnDestroy(Object& object);

    RuntimeContext& context_;
    SessionContext& session_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    std::vector<Object*> pendingDestroy_;
    // While a scene is being built its components wait here, in creation order, to be woken together.
    std::vector<Component*>* building_ = nullptr;
    // As many as the last collection had, to collect them in one go.
    mutable std::size_t activeCount_ = 0;
    // The components that start or update in a frame, in hierarchy order, as of `updatingAt_`.
    std::vector<Component*> updating_;
    std::uint64_t structure_ = 0;
    std::optional<std::uint64_t> updatingAt_;
    std::uint64_t screenChanges_ = 0;
};

}  // namespace Engine
