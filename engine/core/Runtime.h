#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/sequence/AsyncOperation.h"
#include "engine/sequence/Scheduler.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameTime.h"

namespace Engine {

class AssetCatalogue;
class DataFolder;
class JobQueue;
class PointerInput;
class SessionContext;
class Settings;
class Tweener;
class UrlOpener;
class Vibrator;

struct RuntimeOptions {
    Clock* clock = nullptr;            // required; outlives the runtime
    int workerThreads = 0;             // 0: background jobs run on the main thread between frames
    DataFolder* dataFolder = nullptr;  // where the game keeps its files; outlives the runtime
    const Settings* settings = nullptr;
    // The device services; none given: a vibration and a page to open only reach the log.
    Vibrator* vibrator = nullptr;
    UrlOpener* urlOpener = nullptr;
    // Current while the runtime runs a frame, an application event or its end; outlives the runtime. None:
    // the one current when the runtime is made.
    SessionContext* session = nullptr;
};

enum class LoadSceneMode { Single, Additive };

struct SceneLoadOptions {
    LoadSceneMode mode = LoadSceneMode::Single;
    int priority = 0;  // kept for authors; loads are applied one at a time in request order
};

// The world the game runs in: the loaded scenes and the survivors of scene changes, frame time, staged
// sequences, tweens, background jobs and the asset catalogue. The front end calls Frame() once per frame;
// nothing in it blocks or sleeps.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs one frame: time, finished background jobs, scene loads, Start, Update, tweens, sequences, then the
    // destructions asked for during the frame.
    void Frame();
    void RunFrames(int count);
    // Runs frames until `seconds` of the clock's real time have passed (frames of the manual clock's step).
    void RunSeconds(double seconds);

    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    Scheduler& Sequences() { return *scheduler_; }
    Tweener& Tweens() { return *tweens_; }
    JobQueue& Jobs() { return *jobs_; }
    AssetCatalogue& Assets() { return *assets_; }
    PointerInput& Pointer() { return *pointer_; }
    DataFolder& Data() const;
    const Settings& GetSettings() const;
    Vibrator& Vibration() { return *vibrator_; }
    UrlOpener& Urls() { return *urlOpener_; }

    // A new, empty scene built by `build`; its components wake once the builder has returned.
    Scene& BuildScene(const std::string& name, const std::function<void(Scene&)>& build);
    // Loads a scene of the asset catalogue at the start of the next frame. In single mode every object not
    // marked to survive is destroyed first.
    AsyncOperation<Result<void>> LoadScene(const std::string& name, SceneLoadOptions options = {});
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

    // Application events from the front end.
    void Pause(bool paused);
    void Quit();

    // A sequence that belongs to no component (tools and tests).
    SequenceHandle StartSequence(Task<> task);

private:
    friend class Object;
    void OnComponentAttached(Component& component);
    void Wake(Object& object);
    void WakeComponent(Component& component);
    void ApplySceneLoads();
    void StartAndUpdate();
    std::vector<Component*> ActiveComponents() const;
    void ApplyDestroys();
    void DestroyNow(Object& object);
    void DestroyScene(Scene& scene);
    static void CallOnDestroy(Object& object);

    struct SceneLoad {
        std::string name;
        SceneLoadOptions options;
        AsyncOperation<Result<void>> operation;
    };

    RuntimeOptions options_;
    FrameTime time_;
    int targetFrameRate_ = -1;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Tweener> tweens_;
    std::unique_ptr<JobQueue> jobs_;
    std::unique_ptr<AssetCatalogue> assets_;
    std::unique_ptr<PointerInput> pointer_;
    std::unique_ptr<Vibrator> ownVibrator_;
    std::unique_ptr<UrlOpener> ownUrlOpener_;
    Vibrator* vibrator_ = nullptr;
    UrlOpener* urlOpener_ = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    std::vector<SceneLoad> sceneLoads_;
    std::vector<Object*> pendingDestroy_;
    // While a scene is being built its components wait here, in creation order, to be woken together.
    std::vector<Component*>* building_ = nullptr;
};

}  // namespace Engine
