/*
 * Runs one session's world: it builds scenes, wakes and updates their components, and steps jobs,
 * tweens and sequences in the fixed order of Frame. The entry points that run component code enter
 * the session's scope first, so static calls there reach the right context. Destroy only queues an
 * object and ApplyDestroys frees it later, which lets a pass over components hold raw pointers.
 * Errors from life-cycle calls are logged, while an error from a scene builder undoes that scene
 * and is thrown on.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"
#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/input/PointerInput.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"
#include "engine/tween/Tweener.h"

namespace Engine {
namespace {

// A failing life-cycle step ends that step only: its error goes to the log and the frame goes on.
template <class Step>
void Guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

// Visits an object before its children. An inactive object hides its whole subtree unless
// includeInactive is set, and one pending destruction always does. The visitor must not add
// components or children, since that can reallocate the vectors being walked; callers collect
// pointers first and act afterwards.
void Visit(Object& object, bool includeInactive, const std::function<void(Component&)>& visit) {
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

Runtime::Runtime(RuntimeOptions options)
    : options_(options),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<Tweener>()),
      jobs_(std::make_unique<JobQueue>(options.workerThreads)),
      assets_(std::make_unique<AssetCatalogue>(*jobs_)),
      pointer_(std::make_unique<PointerInput>()),
      survivors_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    assert(options_.clock != nullptr && "a runtime needs a clock");
    // The session current at construction is kept for good, even if another is current later.
    options_.session = options_.session != nullptr ? options_.session : &SessionContext::Current();
    if (options_.vibrator == nullptr) {
        ownVibrator_ = std::make_unique<LoggingVibrator>();
    }
    if (options_.urlOpener == nullptr) {
        ownUrlOpener_ = std::make_unique<LoggingUrlOpener>();
    }
    // A caller's own services are held as raw pointers, so they must outlive the runtime.
    vibrator_ = options_.vibrator != nullptr ? options_.vibrator : ownVibrator_.get();
    urlOpener_ = options_.urlOpener != nullptr ? options_.urlOpener : ownUrlOpener_.get();
}

Runtime::~Runtime() {
    SessionScope running(*options_.session);
    // Sequences and tweens stop before the objects they may work on go. The survivors go after the
    // other scenes, whose OnDestroy may still use them.
    scheduler_->StopAll();
    tweens_->KillAll();
    for (auto& scene : scenes_) {
        DestroyScene(*scene);
    }
    scenes_.clear();
    DestroyScene(*survivors_);
    // Jobs still running may complete into the catalogue; stop them before it goes.
    jobs_.reset();
}

DataFolder& Runtime::Data() const {
    assert(options_.dataFolder != nullptr && "this runtime was given no data folder");
    return *options_.dataFolder;
}

const Settings& Runtime::GetSettings() const {
    assert(options_.settings != nullptr && "this runtime was given no settings");
    return *options_.settings;
}

void Runtime::Frame() {
    SessionScope running(*options_.session);
    double seconds = options_.clock->NextFrameSeconds();
    // With 0.02 seconds and a timeScale of 0.5, the unscaled delta is 0.02 and the scaled one
    // 0.01. At timeScale 0 only the unscaled time advances.
    time_.unscaledDeltaTime = static_cast<float>(seconds);
    time_.deltaTime = static_cast<float>(seconds * time_.timeScale);
    time_.unscaledTime += seconds;
    time_.time += seconds * time_.timeScale;
    ++time_.frameCount;
    scheduler_->SetTime(time_.time);
    tweens_->SetTime(time_.time);

    jobs_->Pump();
    // Loads come before updates, so a new scene gets its Start and first Update in this same
    // frame. Destroys wait until updates, tweens and sequences have run, and Collect follows once
    // the lifetime tokens of the destroyed objects have expired.
    ApplySceneLoads();
    StartAndUpdate();
    tweens_->Tick();
    scheduler_->Tick();
    ApplyDestroys();
    scheduler_->Collect();
    pointer_->EndFrame();
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void Runtime::RunSeconds(double seconds) {
    // The small tolerance absorbs rounding: from zero, ten frames of 0.1 add up to just under 1.0,
    // and without it an eleventh would run. The clock must advance, or the loop does not end.
    double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) {
        Frame();
    }
}

Scene& Runtime::BuildScene(const std::string& name, const std::function<void(Scene&)>& build) {
    SessionScope running(*options_.session);
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    Scene& scene = *scenes_.back();
    std::vector<Component*> created;
    // While this list is set, attached components are collected instead of woken, which gives the
    // builder time to set their references.
    building_ = &created;
    try {
        build(scene);
        RequiredReferences::Check(created);
    } catch (...) {
        // Components of the failed scene have not been woken, so they go without an OnDestroy
        // call.
        building_ = nullptr;
        DestroyScene(scene);
        std::erase_if(scenes_, [&](const auto& loaded) { return loaded.get() == &scene; });
        throw;
    }
    building_ = nullptr;
    // Every collected component is validated before the first of them wakes, including those on
    // inactive objects.
    for (Component* component : created) {
        Guarded([&] { component->OnValidate(); });
    }
    for (Component* component : created) {
        // An earlier Awake may have activated this object and so woken the component already.
        // Those on inactive objects sleep until activation.
        if (!component->awakened_ && component->GetObject().ActiveInHierarchy()) {
            WakeComponent(*component);
        }
    }
    return scene;
}

AsyncOperation<Result<void>> Runtime::LoadScene(const std::string& name, SceneLoadOptions options) {
    AsyncOperation<Result<void>> operation;
    // Only queued here, so the scene whose code asks for the load is not torn down while that code
    // runs.
    sceneLoads_.push_back({name, options, operation});
    return operation;
}

void Runtime::ApplySceneLoads() {
    // The queue is emptied first; loads requested while these are built wait for the next frame.
    for (SceneLoad& load : std::exchange(sceneLoads_, {})) {
        const auto* builder = assets_->FindScene(load.name);
        // An unknown name fails before anything is unloaded, even in single mode.
        if (builder == nullptr) {
            load.operation.Complete(Error{"Scene \"" + load.name + "\" is not in the asset catalogue"});
            continue;
        }
        if (load.options.mode == LoadSceneMode::Single) {
            // The destroy queue holds raw pointers, so it is worked off before the scenes owning
            // those objects are freed.
            ApplyDestroys();
            for (auto& scene : scenes_) {
                DestroyScene(*scene);
            }
            scenes_.clear();
        }
        try {
            BuildScene(load.name, *builder);
        } catch (const std::exception& error) {
            load.operation.Complete(Error{"Scene \"" + load.name + "\" could not be built: " + error.what()});
            continue;
        }
        load.operation.Complete(Result<void>());
    }
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : scenes_) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

void Runtime::OnComponentAttached(Component& component) {
    if (building_ != nullptr) {
        building_->push_back(&component);
    } else if (component.GetObject().ActiveInHierarchy()) {
        // Outside a build Awake runs inside AddComponent, before the caller gets the component
        // back.
        WakeComponent(component);
    }
}

void Runtime::Wake(Object& object) {
    if (building_ != nullptr) {
        return;  // the scene being built wakes everything together when its builder returns
    }
    // Collected first because an Awake may add components or children.
    std::vector<Component*> sleeping;
    Visit(object, false, [&](Component& component) {
        if (!component.awakened_) {
            sleeping.push_back(&component);
        }
    });
    for (Component* component : sleeping) {
        WakeComponent(*component);
    }
}

void Runtime::WakeComponent(Component& component) {
    // Set before the call, so an Awake that reactivates its object is not entered again, and one
    // that throws is not retried.
    component.awakened_ = true;
    Guarded([&] { component.Awake(); });
}

void Runtime::StartAndUpdate() {
    // One snapshot serves both loops: all Starts come before the first Update, and components
    // added meanwhile wait for the next frame.
    std::vector<Component*> components = ActiveComponents();
    for (Component* component : components) {
        if (component->awakened_ && !component->started_ && component->IsActiveAndEnabled()) {
            component->started_ = true;
            Guarded([&] { component->Start(); });
        }
    }
    for (Component* component : components) {
        // Checked again for each component, because an earlier Start or Update may have disabled,
        // deactivated or destroyed it.
        if (component->started_ && component->IsActiveAndEnabled() &&
            !component->GetObject().IsPendingDestroy()) {
            Guarded([&] { component->Update(time_); });
        }
    }
}

// Hierarchies may change while components run; the snapshot stays valid because destruction waits for the
// end of the frame.
std::vector<Component*> Runtime::ActiveComponents() const {
    std::vector<Component*> components;
    ForEachComponent(false, [&](Component& component) { components.push_back(&component); });
    return components;
}

void Runtime::ForEachComponent(bool includeInactive, const std::function<void(Component&)>& visit) const {
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->roots_) {
            Visit(*root, includeInactive, visit);
        }
    }
    for (const auto& root : survivors_->roots_) {
        Visit(*root, includeInactive, visit);
    }
}

void Runtime::MarkToSurvive(Object& object) {
    if (&object.GetScene() == survivors_.get()) {
        return;
    }
    // The owning list is the parent's children or, for a root, the scene's roots.
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : object.scene_->roots_;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& owned) { return owned.get() == &object; });
    assert(found != siblings.end());
    // Ownership is taken out before the erase, which would otherwise destroy the object. The
    // object itself does not move in memory, so pointers to it stay valid.
    std::unique_ptr<Object> moved = std::move(*found);
    siblings.erase(found);
    moved->parent_ = nullptr;
    moved->SetSceneRecursive(*survivors_);
    survivors_->roots_.push_back(std::move(moved));
}

void Runtime::Destroy(Object& object) {
    if (!object.pendingDestroy_) {
        object.pendingDestroy_ = true;
        pendingDestroy_.push_back(&object);
    }
}

void Runtime::ApplyDestroys() {
    // Repeats because an OnDestroy may queue further objects.
    while (!pendingDestroy_.empty()) {
        // An object may go twice in one batch (itself and through a parent): hold weak references.
        std::vector<Ref<Object>> batch;
        for (Object* object : std::exchange(pendingDestroy_, {})) {
            batch.emplace_back(object);
        }
        for (const Ref<Object>& object : batch) {
            if (Object* alive = object.Get()) {
                DestroyNow(*alive);
            }
        }
    }
}

void Runtime::DestroyNow(Object& object) {
    // Callbacks run while the whole subtree still exists; the erase then frees it.
    CallOnDestroy(object);
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : object.scene_->roots_;
    std::erase_if(siblings, [&](const auto& owned) { return owned.get() == &object; });
}

void Runtime::DestroyScene(Scene& scene) {
    // All roots get their callbacks before the first is freed, so an OnDestroy can still reach
    // other objects of the scene.
    for (const auto& root : scene.roots_) {
        CallOnDestroy(*root);
    }
    scene.roots_.clear();
}

void Runtime::CallOnDestroy(Object& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CallOnDestroy(object.Child(i));
    }
    for (const auto& component : object.Components()) {
        // A component that never woke has nothing to undo and gets no OnDestroy.
        if (component->awakened_) {
            Guarded([&] { component->OnDestroy(); });
        }
    }
}

void Runtime::Pause(bool paused) {
    SessionScope running(*options_.session);
    // Filtered by active objects only, so components with enabled off are told too.
    std::vector<Component*> components = ActiveComponents();
    for (Component* component : components) {
        Guarded([&] { component->OnApplicationPause(paused); });
    }
}

void Runtime::Quit() {
    SessionScope running(*options_.session);
    std::vector<Component*> components = ActiveComponents();
    for (Component* component : components) {
        Guarded([&] { component->OnApplicationQuit(); });
    }
}

SequenceHandle Runtime::StartSequence(Task<> task) {
    // No object's lifetime token is passed, so the sequence is tied to the runtime, whose
    // destructor stops it at the latest.
    return scheduler_->Start(std::move(task), {}, "runtime");
}

}  // namespace Engine
