/*
 * Wires the services together and drives them one frame at a time. Frame reads the clock once,
 * hands the scaled time to tweens and sequences, then runs job completions, queued scene loads,
 * the world's updates and the services in a fixed order. LoadScene and WakeWithin only record a
 * request: the first is carried out by a later ApplySceneLoads, the second is read by NextWake
 * between frames. The service clients are built when first asked for, and the per-frame, pause and
 * quit paths skip those that were never built.
 */
#include "engine/app/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/app/DataFolder.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/JobQueue.h"
#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"
#include "engine/input/PointerInput.h"
#include "engine/render/SdlFontEngine.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/AppServices.h"
#ifdef __EMSCRIPTEN__
#include "engine/services/FetchTransport.h"
#else
#include "engine/services/HttplibTransport.h"
#endif
#include "engine/services/LoggingUrlOpener.h"
#include "engine/services/LoggingVibrator.h"
#include "engine/services/SocialSdk.h"
#include "engine/tween/Tweener.h"

namespace Engine {
namespace {

#ifdef __EMSCRIPTEN__
using PlatformTransport = FetchTransport;
#else
using PlatformTransport = HttplibTransport;
#endif

// Fixes the session once, at construction: from here on options_.session is not null, which the
// world, Frame and the destructor rely on when they dereference it.
RuntimeOptions WithSession(RuntimeOptions options) {
    if (options.session == nullptr) {
        options.session = &SessionContext::Current();
    }
    return options;
}

// Seconds as the settings give them; anything but a positive number is the longest wait.
std::chrono::milliseconds FetchTimeout(const std::string& seconds) {
    char* end = nullptr;
    double value = std::strtod(seconds.c_str(), &end);
    // Text after the number refuses the whole value, and !(value > 0) also catches NaN, which
    // value <= 0 would let through.
    if (seconds.empty() || *end != '\0' || !(value > 0)) {
        return RemoteConfigOptions::maxTimeout;
    }
    const double milliseconds = value * 1000;
    // Compared as a double before the cast, because a huge or infinite value would not fit the
    // integer.
    if (milliseconds >= static_cast<double>(RemoteConfigOptions::maxTimeout.count())) {
        return RemoteConfigOptions::maxTimeout;
    }
    // The cast drops the fraction, so "0.0004" seconds, 0.4 ms, would become 0; the floor makes it
    // 1 ms.
    return std::chrono::milliseconds(std::max<std::int64_t>(1, static_cast<std::int64_t>(milliseconds)));
}

}  // namespace

// The catalogue takes the job queue and the world takes this runtime, so the queue must be built
// before the catalogue and the world comes last. The vibrator and URL opener pointers are still
// null while the world is constructed; the body sets them.
Runtime::Runtime(RuntimeOptions options)
    : options_(WithSession(options)),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<Tweener>()),
      jobs_(std::make_unique<JobQueue>(options.workerThreads)),
      assets_(std::make_unique<AssetCatalogue>(*jobs_)),
      pointer_(std::make_unique<PointerInput>()),
      transport_(std::make_unique<PlatformTransport>()),
      world_(std::make_unique<World>(*this, *options_.session)) {
    assert(options_.clock != nullptr && "a runtime needs a clock");
    if (options_.vibrator == nullptr) {
        ownVibrator_ = std::make_unique<LoggingVibrator>();
    }
    if (options_.urlOpener == nullptr) {
        ownUrlOpener_ = std::make_unique<LoggingUrlOpener>();
    }
    // These pointers are what callers reach, whether the object is the caller's, which this
    // runtime does not own, or its own fallback.
    vibrator_ = options_.vibrator != nullptr ? options_.vibrator : ownVibrator_.get();
    urlOpener_ = options_.urlOpener != nullptr ? options_.urlOpener : ownUrlOpener_.get();
}

// Sequences and tweens end before the world goes, so none is left running on destroyed objects.
// The world goes while the other services still exist, with the session current as it is during a
// frame.
Runtime::~Runtime() {
    SessionScope running(*options_.session);
    scheduler_->StopAll();
    tweens_->KillAll();
    world_.reset();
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

// The first call needs a data folder in the options, since the queue file lives there.
AnalyticsClient& Runtime::ProductAnalytics() {
    if (!analytics_) {
        analytics_ = std::make_unique<AnalyticsClient>(*jobs_, *transport_, Data().Files(),
                                                       Data().PathOf("analytics_queue.json"));
    }
    return *analytics_;
}

SocialSdk& Runtime::Social() {
    if (!socialSdk_) {
        const Settings& settings = GetSettings();
        socialSdk_ = std::make_unique<SocialSdk>(
            *jobs_, SocialSdk::OptionsFromSettings(settings.Get("social_sdk"),
                                                   settings.Get("social_sdk_screen_seconds")));
    }
    return *socialSdk_;
}

// Takes unscaled seconds, so service timers keep running while the time scale is 0.
void Runtime::UpdateServices(double unscaledSeconds) {
    if (socialSdk_) {
        socialSdk_->Update(unscaledSeconds);
    }
    if (analytics_) {
        analytics_->Update(unscaledSeconds);
    }
}

// The world is told first, so anything its components record on pausing is queued before the queue
// is written.
void Runtime::Pause(bool paused) {
    world_->Pause(paused);
    // A paused application may never come back: what it queued must be on disk.
    if (paused && analytics_) {
        analytics_->WriteQueue();
    }
}

// Components hear of the quit before the analytics session ends, so what they record in response
// still comes before its end.
void Runtime::Quit() {
    world_->Quit();
    if (analytics_) {
        analytics_->EndSession();
    }
}

// Needs both the settings and the data folder; the settings are read here once, at the first call.
AppServices& Runtime::Services() {
    if (services_ == nullptr) {
        const Settings& settings = GetSettings();
        const DataFolder& data = Data();
        services_ = std::make_unique<AppServices>(
            AppServicesOptions{.jobs = jobs_.get(),
                               .files = &data.Files(),
                               .transport = transport_.get(),
                               .remoteConfigUrl = settings.Get("remote_config_url"),
                               .fetchTimeout = FetchTimeout(settings.Get("remote_config_timeout_seconds")),
                               .activatedValuesPath = data.PathOf("remote_config.json"),
                               .installationTokenPath = data.PathOf("installation_token"),
                               .crashReportPath = data.PathOf("crash_report.txt")});
    }
    return *services_;
}

FontEngine& Runtime::Fonts() {
    return SdlFontEngine::Shared();
}

// The soonest wish wins: after 5, 2 and 3 the answer is 2, and a negative wish counts as 0. Frame
// clears it, so a component that still needs waking must ask again each frame.
void Runtime::WakeWithin(double seconds) {
    const double asked = std::max(0.0, seconds);
    wakeAsked_ = std::min(wakeAsked_.value_or(asked), asked);
}

std::optional<double> Runtime::NextWake() {
    std::optional<double> soonest = wakeAsked_;
    auto consider = [&](std::optional<double> seconds) {
        if (seconds) {
            soonest = std::min(soonest.value_or(*seconds), *seconds);
        }
    };
    // Work already waiting outranks every timer. A scene asked for during Update is such work, as
    // its frame's loads were already applied.
    if (!sceneLoads_.empty() || jobs_->Due()) {
        return 0.0;
    }
    // Tweens and waits run on scaled time, which stands still at a time scale of 0.
    if (time_.timeScale > 0) {
        for (std::optional<double> scaled : {tweens_->SecondsUntilDue(), scheduler_->SecondsUntilDue()}) {
            if (scaled) {
                // Scaled seconds become real ones: at a time scale of 0.5, a tween due in 1 scaled
                // second is 2 real seconds away. The check above also keeps this from dividing by
                // 0.
                consider(*scaled / time_.timeScale);
            }
        }
    }
    if (socialSdk_) {
        consider(socialSdk_->SecondsUntilDue());
    }
    if (analytics_) {
        consider(analytics_->SecondsUntilDue());
    }
    return soonest;
}

void Runtime::Frame() {
    SessionScope running(*options_.session);
    // Cleared before anything runs, so that only wishes made during this frame count afterwards.
    wakeAsked_.reset();
    double seconds = options_.clock->NextFrameSeconds();
    time_.unscaledDeltaTime = static_cast<float>(seconds);
    time_.deltaTime = static_cast<float>(seconds * time_.timeScale);
    time_.unscaledTime += seconds;
    time_.time += seconds * time_.timeScale;
    ++time_.frameCount;
    // Both get the new time before a completion, a scene builder or an Update can start a tween or
    // a sequence.
    scheduler_->SetTime(time_.time);
    tweens_->SetTime(time_.time);

    // Completions run before the scene loads, so a scene requested by one is built in this same
    // frame and gets its first update below.
    jobs_->Pump();
    ApplySceneLoads();
    world_->StartAndUpdate(time_);
    tweens_->Tick();
    scheduler_->Tick();
    world_->ApplyDestroys();
    scheduler_->Collect();
    // Cleared only after updates, tweens and sequences have had their chance to read this frame's
    // input.
    pointer_->EndFrame();
    UpdateServices(seconds);
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void Runtime::RunSeconds(double seconds) {
    // The small tolerance absorbs rounding: ten steps of 0.1 add up to just under 1 in double
    // arithmetic, and without it an eleventh frame would run. The clock must advance, or the loop
    // does not end.
    double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) {
        Frame();
    }
}

// Only queues the load, so a component can ask from its own Update without its scene being
// unloaded beneath it. The queued copy of the operation is the one completed later.
AsyncOperation<Result<void>> Runtime::LoadScene(const std::string& name, SceneLoadOptions options) {
    AsyncOperation<Result<void>> operation;
    sceneLoads_.push_back({name, options, operation});
    return operation;
}

void Runtime::ApplySceneLoads() {
    // The list is taken out first: a builder that calls LoadScene adds to the new, empty list,
    // which waits for the next frame, and does not disturb this loop.
    for (SceneLoad& load : std::exchange(sceneLoads_, {})) {
        // Looked up before anything is unloaded, so an unknown name leaves the present scenes
        // standing.
        const auto* builder = assets_->FindScene(load.name);
        if (builder == nullptr) {
            load.operation.Complete(Error{"Scene \"" + load.name + "\" is not in the asset catalogue"});
            continue;
        }
        if (load.options.mode == LoadSceneMode::Single) {
            world_->UnloadScenes();
        }
        // An exception from the builder becomes this load's error, and the loads queued after it
        // still run. In Single mode the earlier scenes are already gone by then.
        try {
            world_->BuildScene(load.name, *builder);
        } catch (const std::exception& error) {
            load.operation.Complete(Error{"Scene \"" + load.name + "\" could not be built: " + error.what()});
            continue;
        }
        load.operation.Complete(Result<void>());
    }
}

SequenceHandle Runtime::StartSequence(Task<> task) {
    return scheduler_->Start(std::move(task), {}, "runtime");
}

}  // namespace Engine
