#include "game/services/Analytics.h"

#include "engine/app/Settings.h"
#include "engine/core/Runtime.h"
#include "game/persistence/SaveLoader.h"

namespace Game {

Engine::AnalyticsClient& Analytics::SharedClient() {
    static Engine::AnalyticsClient client;
    return client;
}

void Analytics::Start() { ClaimInstance(*this, true); }

void Analytics::Init() {
    analyticsClient = &SharedClient();
    const Engine::Settings& settings = GetRuntime().GetSettings();
    analyticsClient->SetServerUrl(settings.Get("analytics_endpoint"));
    analyticsClient->SetLogging(true);
    analyticsClient->SetTrackSessionEvents(true);
    analyticsClient->Initialize(settings.Get("analytics_api_key"));
    AppLaunchedFirstTime();
    AppLaunched();
}

void Analytics::AppLaunchedFirstTime() {
    bool launchFirstTime = false;
    // Only a present "false" stops it; at boot the store is still empty, so this is sent at every start.
    if (SaveLoader::TryGetFromSavedData("LaunchFirstTime", launchFirstTime) && !launchFirstTime) {
        return;
    }
    analyticsClient->LogEvent("App Launched First Time");
    AddUserProperties();
}

void Analytics::AppLaunched() { analyticsClient->LogEvent("App Launched"); }

void Analytics::AddUserProperties() {
    for (const char* counter : {"timers_seen", "levels_completed", "chapter_completed", "ads_seen", "rewarded_seen",
                                "not_enough_money", "not_enough_diamonds"}) {
        analyticsClient->AddUserProperty(counter, std::int32_t{0});
    }
    analyticsClient->AddUserProperty("character_choice", std::string("false"));
}

}  // namespace Game
