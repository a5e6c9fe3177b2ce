/*
 * Owns the loaded scenes and a separate survivors' scene, and drives the life cycle of the
 * components in them. A component waits in `building_` while its scene is built, or wakes on
 * attachment if its object is active; StartAndUpdate then starts it once and updates it on each
 * call while it stays eligible. Destruction happens in two steps: Destroy flags and queues an
 * object, and ApplyDestroys later runs OnDestroy and frees it. Structural changes are reported
 * through StructureChanged, which the cached update list relies on to know when to rebuild.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/SessionScope.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"

namespace Engine {
namespace {

// A failing life-cycle step ends that step only: its error goes to the log and the frame goes on.
template <class Step>
void Guarded(Step&& step) {
    // Only exceptions derived from std::exception stop here; anything else thrown passes on to the
    // caller.
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

template <class OnComponent>
void Visit(Object& object, bool includeInactive, OnComponent& visit) {
    // Returning here skips the whole subtree, so a walk begun at a root reaches only objects whose
    // ancestors are active too, unless inactive ones are included.
    if (object.IsPendingDestroy() || (!includeInactive && !object.ActiveSelf())) {
        return;
    }
    for (const auto& component : object.Components()) {
        visit(*component);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), includeInactive, visit);
    }
}

}  // namespace

World::World(RuntimeContext& context, SessionContext& session)
    : context_(context), session_(session), survivors_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {}

World::~World() {
    // OnDestroy handlers run below, so the world's session must be current for per-session lookups
    // such as Scene::CanvasSize.
    SessionScope running(session_);
    for (auto& scene : scenes_) {
        DestroyScene(*scene);
    }
    scenes_.clear();
    DestroyScene(*survivors_);
}

Scene& World::BuildScene(const std::string& name, const std::function<void(Scene&)>& build) {
    SessionScope running(session_);
    StructureChanged();
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    Scene& scene = *scenes_.back();
    std::vector<Component*> created;
    building_ = &created;
    // Nothing has woken at this point, so a failed build or reference check can drop the
    // half-built scene without leaving awakened components behind.
    try {
        build(scene);
        RequiredReferences::Check(created);
    } catch (...) {
        building_ = nullptr;
        DestroyScene(scene);
        std::erase_if(scenes_, [&](const auto& loaded) { return loaded.get() == &scene; });
        throw;
    }
    // Cleared before waking, so components attached from an Awake wake at once instead of joining
    // `created` while it is being iterated.
    building_ = nullptr;
    for (Component* component : created) {
        Guarded([&] { component->OnValidate(); });
    }
    for (Component* component : created) {
        // Tested at each component's turn: an earlier Awake may have activated this object, and so
        // already woken it through Wake, or have deactivated it.
        if (!component->awakened_ && component->GetObject().ActiveInHierarchy()) {
            WakeComponent(*component);
        }
    }
    return scene;
}

void World::UnloadScenes() {
    StructureChanged();
    // The queue holds raw pointers into these scenes, so it is emptied before they are freed.
    ApplyDestroys();
    for (auto& scene : scenes_) {
        DestroyScene(*scene);
    }
    scenes_.clear();
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : scenes_) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

void World::OnComponentAttached(Component& component) {
    StructureChanged();
    if (building_ != nullptr) {
        building_->push_back(&component);
    } else if (component.GetObject().ActiveInHierarchy()) {
        WakeComponent(component);
    }
}

void World::Wake(Object& object) {
    if (building_ != nullptr) {
        return;  // the scene being built wakes everything together when its builder returns
    }
    // Collected first, because an Awake may add components or children and would disturb a walk in
    // progress.
    std::vector<Component*> sleeping;
    auto collect = [&](Component& component) {
        if (!component.awakened_) {
            sleeping.push_back(&component);
        }
    };
    Visit(object, false, collect);
    for (Component* component : sleeping) {
        WakeComponent(*component);
    }
}

void World::WakeComponent(Component& component) {
    // Set before the call, so a nested Wake skips this component and an Awake that throws is not
    // tried again; such a component still gets Start and OnDestroy.
    component.awakened_ = true;
    Guarded([&] { component.Awake(); });
}

void World::StartAndUpdate(const FrameTime& time) {
    // Kept from frame to frame while no component, object or active flag changes; those made during this
    // frame join on the next one.
    if (updatingAt_ != structure_) {
        updating_.clear();
        auto collect = [&](Component& component) {
            if (component.updates_ || !component.started_) {
                updating_.push_back(&component);
            }
        };
        VisitAll(false, collect);
        updatingAt_ = structure_;
    }
    // Starts run in a pass of their own, so with A and B both new, the order is A.Start, B.Start,
    // A.Update, B.Update.
    for (Component* component : updating_) {
        if (component->awakened_ && !component->started_ && component->IsActiveAndEnabled()) {
            component->started_ = true;
            Guarded([&] { component->Start(); });
        }
    }
    for (Component* component : updating_) {
        if (component->started_ && component->updates_ && component->IsActiveAndEnabled() &&
            !component->GetObject().IsPendingDestroy()) {
            Guarded([&] { component->Update(time); });
        }
    }
}

// Hierarchies may change while components run; the snapshot stays valid because destruction waits for the
// end of the frame.
std::vector<Component*> World::ActiveComponents() const {
    std::vector<Component*> components;
    // The previous call's count serves only as a capacity hint.
    components.reserve(activeCount_);
    auto collect = [&](Component& component) { components.push_back(&component); };
    VisitAll(false, collect);
    activeCount_ = components.size();
    return components;
}

template <class OnComponent>
void World::VisitAll(bool includeInactive, OnComponent& visit) const {
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->roots_) {
            Visit(*root, includeInactive, visit);
        }
    }
    for (const auto& root : survivors_->roots_) {
        Visit(*root, includeInactive, visit);
    }
}

// The visitor runs during the walk over the live containers, so it must not add or move objects or
// components. Objects waiting for destruction are skipped even when inactive ones are included.
void World::ForEachComponent(bool includeInactive, const std::function<void(Component&)>& visit) const {
    VisitAll(includeInactive, visit);
}

void World::MarkToSurvive(Object& object) {
    if (&object.GetScene() == survivors_.get()) {
        return;
    }
    StructureChanged();
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : object.scene_->roots_;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& owned) { return owned.get() == &object; });
    assert(found != siblings.end());
    // Ownership is taken out before the slot is erased; erasing first would destroy the object.
    // Clearing the parent afterwards makes a former child a root.
    std::unique_ptr<Object> moved = std::move(*found);
    siblings.erase(found);
    moved->parent_ = nullptr;
    moved->SetSceneRecursive(*survivors_);
    survivors_->roots_.push_back(std::move(moved));
}

void World::Destroy(Object& object) {
    if (!object.pendingDestroy_) {
        StructureChanged();
        object.pendingDestroy_ = true;
        pendingDestroy_.push_back(&object);
    }
}

void World::ApplyDestroys() {
    // An OnDestroy may queue further objects. They land in the emptied list and form the next
    // batch, so the loop runs until none are left.
    while (!pendingDestroy_.empty()) {
        // An object may go twice in one batch (itself and through a parent): hold weak references.
        std::vector<Ref<Object>> batch;
        for (Object* object : std::exchange(pendingDestroy_, {})) {
            batch.emplace_back(object);
        }
        // With a parent and then its child queued, destroying the parent frees the child, whose
        // reference then reads null and is passed over.
        for (const Ref<Object>& object : batch) {
            if (Object* alive = object.Get()) {
                DestroyNow(*alive);
            }
        }
    }
}

void World::DestroyNow(Object& object) {
    StructureChanged();
    // Runs while the object is still in its hierarchy. The owning list is looked up afterwards,
    // since a handler may have moved the object to the survivors.
    CallOnDestroy(object);
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : object.scene_->roots_;
    std::erase_if(siblings, [&](const auto& owned) { return owned.get() == &object; });
}

void World::DestroyScene(Scene& scene) {
    StructureChanged();
    // OnDestroy reaches every root before any is freed, so handlers can still use objects
    // elsewhere in the scene.
    for (const auto& root : scene.roots_) {
        CallOnDestroy(*root);
    }
    scene.roots_.clear();
}

void World::CallOnDestroy(Object& object) {
    // Children are told before their parent, and components that never woke get no OnDestroy.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CallOnDestroy(object.Child(i));
    }
    for (const auto& component : object.Components()) {
        if (component->awakened_) {
            Guarded([&] { component->OnDestroy(); });
        }
    }
}

void World::Pause(bool paused) {
    SessionScope running(session_);
    // A snapshot, so handlers may attach components or change the hierarchy; a component
    // deactivated by an earlier handler is still called.
    std::vector<Component*> components = ActiveComponents();
    for (Component* component : components) {
        Guarded([&] { component->OnApplicationPause(paused); });
    }
}

void World::Quit() {
    SessionScope running(session_);
    std::vector<Component*> components = ActiveComponents();
    for (Component* component : components) {
        Guarded([&] { component->OnApplicationQuit(); });
    }
}

}  // namespace Engine
