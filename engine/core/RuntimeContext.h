#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/core/SceneLoadOptions.h"
#include "engine/core/World.h"
#include "engine/sequence/AsyncOperation.h"

namespace Engine {

class AnalyticsClient;
class AppServices;
class AssetCatalogue;
class DataFolder;
class FontEngine;
class JobQueue;
class PointerInput;
class Scheduler;
class Settings;
class SocialSdk;
class Tweener;
class UrlOpener;
class Vibrator;

// What a component reaches beyond its own object: the world it lives in and the runtime's services. It is
// declared here, below every module that provides a service, and only names them; the runtime of
// engine/app implements it, so this module depends on none of them.
class RuntimeContext {
public:
    RuntimeContext(const RuntimeContext&) = delete;
    RuntimeContext& operator=(const RuntimeContext&) = delete;

    virtual World& GetWorld() const = 0;

    virtual Scheduler& Sequences() = 0;
    virtual Tweener& Tweens() = 0;
    virtual JobQueue& Jobs() = 0;
    virtual AssetCatalogue& Assets() = 0;
    virtual PointerInput& Pointer() = 0;
    virtual DataFolder& Data() const = 0;
    virtual const Settings& GetSettings() const = 0;
    virtual Vibrator& Vibration() = 0;
    virtual UrlOpener& Urls() = 0;
    virtual AnalyticsClient& ProductAnalytics() = 0;
    virtual SocialSdk& Social() = 0;
    // The app-services core and its remote configuration, made from the settings on first use.
    virtual AppServices& Services() = 0;
    // What labels measure text with when they are given no font engine of their own: the renderers' own.
    virtual FontEngine& Fonts() = 0;

    // The speed of the game clock: 1 is normal, 0 stands still; real (unscaled) time goes on either way.
    virtual void SetTimeScale(float scale) = 0;
    // The frame rate the game asks the front end for; 0 or less: the front end's own.
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    // Asks for a frame within `seconds` of real time (0: the next frame, at the target rate) for what moves
    // or looks at the clock in Update rather than through a tween or a staged sequence; a front end that
    // sleeps while nothing is due wakes for it. It holds for the frame it is asked in: ask every frame.
    virtual void WakeWithin(double seconds) = 0;
    // Loads a scene of the asset catalogue at the start of the next frame. In single mode every object not
    // marked to survive is destroyed first.
    virtual AsyncOperation<Result<void>> LoadScene(const std::string& name,
                                                   SceneLoadOptions options = {}) = 0;

    Scene& BuildScene(const std::string& name, const std::function<void(Scene&)>& build) {
        return GetWorld().BuildScene(name, build);
    }
    std::vector<Scene*> LoadedScenes() const { return GetWorld().LoadedScenes(); }
    Scene& Survivors() const { return GetWorld().Survivors(); }
    void MarkToSurvive(Object& object) const { GetWorld().MarkToSurvive(object); }
    void Destroy(Object& object) const { GetWorld().Destroy(object); }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return GetWorld().FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return GetWorld().FindObjectsOfType<T>(includeInactive);
    }
    void ForEachComponent(bool includeInactive, const std::function<void(Component&)>& visit) const {
        GetWorld().ForEachComponent(includeInactive, visit);
    }

protected:
    RuntimeContext() = default;
    ~RuntimeContext() = default;
};

}  // namespace Engine
