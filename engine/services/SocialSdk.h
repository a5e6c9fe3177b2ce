#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

class JobQueue;

// The social network's SDK, as a stand-in: initialised once per run, it then records the app's activations
// and its automatic app events. How the initialisation goes on this machine is set in the settings: it
// succeeds, fails, or succeeds and then covers the game with the SDK's own screen for a while, which the
// game hears through the hide callback (hidden, then shown again). What it does goes to the log.
class SocialSdk {
public:
    enum class Behaviour { Succeed, Fail, ShowScreen };
    struct Options {
        Behaviour behaviour = Behaviour::Succeed;
        double screenSeconds = 2;  // real seconds the SDK's screen stays, whatever the game's time scale
    };
    using InitDelegate = std::function<void()>;
    using HideDelegate = std::function<void(bool isGameShown)>;

    // From the settings' texts: "succeed" (or nothing), "fail" or "show_screen", and the screen's seconds.
    // Anything else is logged and read as the default.
    static Options OptionsFromSettings(std::string_view behaviour, std::string_view screenSeconds);

    // The queue must outlive the SDK.
    SocialSdk(JobQueue& jobs, Options options) : jobs_(jobs), options_(options) {}

    bool IsInitialized() const { return initialized_; }
    // Completes on a later frame; `onInitComplete` runs whether or not it succeeded, and `onHideUnity` each
    // time the SDK's screen hides the game or shows it again.
    void Initialize(InitDelegate onInitComplete, HideDelegate onHideUnity);
    void ActivateApp();
    void SetAutoLogAppEventsEnabled(bool enabled);
    // Once a frame, with the frame's unscaled seconds: the SDK's screen goes when its time is up.
    void Update(double unscaledSeconds);
    // Real seconds until Update has something to do (the SDK's screen going); none while nothing waits.
    std::optional<double> SecondsUntilDue() const;

    int ActivationCount() const { return activations_; }
    bool AutoLogAppEventsEnabled() const { return autoLogAppEvents_; }

private:
    void CompleteInitialization();

    JobQueue& jobs_;
    Options options_;
    InitDelegate onInitComplete_;
    HideDelegate onHideUnity_;
    bool initialized_ = false;
    bool autoLogAppEvents_ = false;
    int activations_ = 0;
    bool screenShown_ = false;
    double screenLeft_ = 0;  // seconds until the SDK's screen goes
};

}  // namespace Engine
