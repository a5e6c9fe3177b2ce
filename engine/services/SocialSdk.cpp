/*
 * Plays through an SDK's start: Initialize stores the callbacks and posts a job, and its
 * completion settles the outcome, tells the game and, if so configured, raises the screen. From
 * then on Update counts the screen's time down and reports its end, while SecondsUntilDue tells a
 * caller how long that will take. The remaining calls record a count or a flag and log it.
 */
#include "engine/services/SocialSdk.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/base/FloatChars.h"
#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"

namespace Engine {

SocialSdk::Options SocialSdk::OptionsFromSettings(std::string_view behaviour,
                                                  std::string_view screenSeconds) {
    Options options;
    if (behaviour == "fail") {
        options.behaviour = Behaviour::Fail;
    } else if (behaviour == "show_screen") {
        options.behaviour = Behaviour::ShowScreen;
    } else if (!behaviour.empty() && behaviour != "succeed") {
        Log::Warning(
            "Social SDK: the setting \"social_sdk\" is \"{}\", which is none of succeed, fail and "
            "show_screen; it succeeds",
            behaviour);
    }
    // An empty text keeps the default of 2 s without a warning.
    if (!screenSeconds.empty()) {
        double seconds = 0;
        const auto [end, error] =
            FloatFromChars(screenSeconds.data(), screenSeconds.data() + screenSeconds.size(), seconds);
        // The number must fill the whole text and not be negative: "2.5" is taken, "2s" stops
        // before the s and "-1" is below zero, so both of these keep the default.
        if (error != std::errc{} || end != screenSeconds.data() + screenSeconds.size() || seconds < 0) {
            Log::Warning(
                "Social SDK: the setting \"social_sdk_screen_seconds\" is \"{}\", which is no number "
                "of seconds; the screen stays {} s",
                screenSeconds, options.screenSeconds);
        } else {
            options.screenSeconds = seconds;
        }
    }
    return options;
}

void SocialSdk::Initialize(InitDelegate onInitComplete, HideDelegate onHideUnity) {
    Log::Info("Social SDK: initialising");
    // Both callbacks are stored before the job is posted, since the completion reads them from the
    // members.
    onInitComplete_ = std::move(onInitComplete);
    onHideUnity_ = std::move(onHideUnity);
    jobs_.Post([this]() -> JobQueue::Completion { return [this] { CompleteInitialization(); }; });
}

void SocialSdk::CompleteInitialization() {
    // Set before the callback runs, so the game can ask IsInitialized() inside it to learn the
    // outcome. ShowScreen counts as a success.
    initialized_ = options_.behaviour != Behaviour::Fail;
    Log::Info(initialized_ ? "Social SDK: initialised" : "Social SDK: the initialisation failed");
    if (onInitComplete_) {
        onInitComplete_();
    }
    if (options_.behaviour == Behaviour::ShowScreen) {
        Log::Info("Social SDK: its screen covers the game for {} s", options_.screenSeconds);
        // The screen's state is complete before the game hears of it, so SecondsUntilDue() already
        // answers correctly inside the callback. The argument false means that the game is hidden.
        screenShown_ = true;
        screenLeft_ = options_.screenSeconds;
        if (onHideUnity_) {
            onHideUnity_(false);
        }
    }
}

void SocialSdk::ActivateApp() {
    ++activations_;
    Log::Info("Social SDK: app activation reported");
}

void SocialSdk::SetAutoLogAppEventsEnabled(bool enabled) {
    autoLogAppEvents_ = enabled;
    Log::Info(enabled ? "Social SDK: automatic app events on" : "Social SDK: automatic app events off");
}

void SocialSdk::Update(double unscaledSeconds) {
    if (!screenShown_) {
        return;
    }
    // A screen of 2 s with frames of 0.5 s goes in the fourth Update, when the rest reaches 0.
    screenLeft_ -= unscaledSeconds;
    if (screenLeft_ <= 0) {
        // Cleared before the callback, so the end is reported once per screen and later calls
        // return early.
        screenShown_ = false;
        Log::Info("Social SDK: its screen is gone");
        if (onHideUnity_) {
            onHideUnity_(true);
        }
    }
}

std::optional<double> SocialSdk::SecondsUntilDue() const {
    if (!screenShown_) {
        return std::nullopt;
    }
    // A screen set to 0 s is due at once and goes in the next Update, not in the completion that
    // raised it.
    return std::max(0.0, screenLeft_);
}

}  // namespace Engine
