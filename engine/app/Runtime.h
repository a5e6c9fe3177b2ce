#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/RuntimeOptions.h"
#include "engine/base/Result.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/SceneLoadOptions.h"
#include "engine/core/World.h"
#include "engine/sequence/AsyncOperation.h"
#include "engine/sequence/Scheduler.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameTime.h"

namespace Engine {

class HttpTransport;

// The composition root of a running game: it owns the world of scenes and every service its components
// reach (frame time, staged sequences, tweens, background jobs, the asset catalogue, the pointer, the device
// services), and runs the frame. The front end calls Frame() once per frame; nothing in it blocks or sleeps.
class Runtime final : public RuntimeContext {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();

    // Runs one frame: time, finished background jobs, scene loads, Start, Update, tweens, sequences, then the
    // destructions asked for during the frame.
    void Frame();
    void RunFrames(int count);
    // Runs frames until `seconds` of the clock's real time have passed (frames of the manual clock's step).
    void RunSeconds(double seconds);

    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float scale) override { time_.timeScale = scale; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    void WakeWithin(double seconds) override;
    // Real seconds from the end of the last frame until a frame has something to do: 0 when the next one
    // does (a tween runs, a sequence waits for a frame, a scene or a job's completion waits, a component
    // asked), else the soonest timed wait, tween delay, service timer or component's wish; none when only
    // an event can change anything (input, or a job finishing: see JobQueue::SetOnCompletionQueued).
    std::optional<double> NextWake();

    World& GetWorld() const override { return *world_; }
    Scheduler& Sequences() override { return *scheduler_; }
    Tweener& Tweens() override { return *tweens_; }
    JobQueue& Jobs() override { return *jobs_; }
    AssetCatalogue& Assets() override { return *assets_; }
    PointerInput& Pointer() override { return *pointer_; }
    DataFolder& Data() const override;
    const Settings& GetSettings() const override;
    Vibrator& Vibration() override { return *vibrator_; }
    UrlOpener& Urls() override { return *urlOpener_; }
    // Made on first use, from the data folder and the settings.
    AnalyticsClient& ProductAnalytics() override;
    SocialSdk& Social() override;
    AppServices& Services() override;
    FontEngine& Fonts() override;

    AsyncOperation<Result<void>> LoadScene(const std::string& name, SceneLoadOptions options = {}) override;

    // Application events from the front end.
    void Pause(bool paused);
    void Quit();

    // A sequence that belongs to no component (tools and tests).
    SequenceHandle StartSequence(Task<> task);

private:
    void ApplySceneLoads();
    void UpdateServices(double unscaledSeconds);

    struct SceneLoad {
        std::string name;
        SceneLoadOptions options;
        AsyncOperation<Result<void>> operation;
    };

    RuntimeOptions options_;
    FrameTime time_;
    int targetFrameRate_ = -1;
    std::optional<double> wakeAsked_;  // by components during the last frame, real seconds
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Tweener> tweens_;
    std::unique_ptr<JobQueue> jobs_;
    std::unique_ptr<AssetCatalogue> assets_;
    std::unique_ptr<PointerInput> pointer_;
    // How the service clients reach the network.
    std::unique_ptr<HttpTransport> transport_;
    std::unique_ptr<Vibrator> ownVibrator_;
    std::unique_ptr<UrlOpener> ownUrlOpener_;
    Vibrator* vibrator_ = nullptr;
    UrlOpener* urlOpener_ = nullptr;
    std::unique_ptr<AnalyticsClient> analytics_;
    std::unique_ptr<SocialSdk> socialSdk_;
    std::unique_ptr<World> world_;
    std::unique_ptr<AppServices> services_;
    std::vector<SceneLoad> sceneLoads_;
};

}  // namespace Engine
