/*
 * Sends named events and user properties to the runtime's analytics client. Init takes the client
 * from the runtime context, configures it and reports the launch; from then on the operations
 * reach it through Client(), which throws while the pointer is still null. An operation called too
 * early therefore fails loudly instead of losing its event.
 */
#include "game/services/Analytics.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "engine/app/Settings.h"
#include "engine/core/RuntimeContext.h"
#include "game/persistence/SaveLoader.h"
#include "game/persistence/Statistics.h"

namespace Game {

void Analytics::Start() {
    ClaimInstance(*this, true);
}

Engine::AnalyticsClient& Analytics::Client() const {
    if (analyticsClient == nullptr) {
        throw std::logic_error("Analytics is used before its Init");
    }
    return *analyticsClient;
}

void Analytics::Init() {
    analyticsClient = &Context().ProductAnalytics();
    const Engine::Settings& settings = Context().GetSettings();
    // The address and both switches are set before Initialize, so they are already in place when
    // the client starts up.
    analyticsClient->SetServerUrl(settings.Get("analytics_endpoint"));
    analyticsClient->SetLogging(true);
    analyticsClient->SetTrackSessionEvents(true);
    analyticsClient->Initialize(settings.Get("analytics_api_key"));
    // The launch events come last because they go through Client() and need the pointer and the
    // finished setup.
    AppLaunchedFirstTime();
    AppLaunched();
}

void Analytics::AppLaunchedFirstTime() {
    // TryGetFromSavedData fills this in; when the key is missing, its starting value does not
    // count, because the condition already fails on the call's own result. A missing key and a
    // stored true both lead to the event.
    bool launchFirstTime = false;
    // Only a present "false" stops it; at boot the store is still empty, so this is sent at every start.
    if (SaveLoader::TryGetFromSavedData("LaunchFirstTime", launchFirstTime) && !launchFirstTime) {
        return;
    }
    Client().LogEvent("App Launched First Time");
    AddUserProperties();
}

void Analytics::AppLaunched() {
    Client().LogEvent("App Launched");
}

void Analytics::AddUserProperties() {
    // The counters of a new record, under the keys the statistics save them.
    for (const std::string& counter : Statistics().keys) {
        // The zero is typed as a 32-bit integer to match what SetUserProperties later sends under
        // the same keys.
        Client().AddUserProperty(counter, std::int32_t{0});
    }
    Client().AddUserProperty("character_choice", std::string("false"));
}

void Analytics::MainVC() {
    Client().LogEvent("Main VC did load");
}

void Analytics::MainMenu() {
    Client().LogEvent("Menu");
}

void Analytics::NotEnoughCoins(const std::string& level) {
    Client().LogEvent("not_enough_coins", {{"level", level}});
}

void Analytics::NoEnoughDiamonds(const std::string& level) {
    Client().LogEvent("not_enough_diamonds", {{"level", level}});
}

void Analytics::ChapterCompletion(const std::string& level) {
    Client().LogEvent("chapter_completion", {{"level", level}});
}

void Analytics::GameCompletion() {
    Client().LogEvent("game_completion");
}

void Analytics::SelectCharacter(EGender gender, const std::string& characterName) {
    // EGenderName returns a view, so it is copied into a string for the parameter;
    // EGender::Female, for example, is sent as "Female" under "sex".
    Client().LogEvent("character_choice",
                      {{"sex", std::string(EGenderName(gender))}, {"character_chosen", characterName}});
}

void Analytics::SetUserProperties(const Statistics& statistics) {
    // The order here must match that of Statistics::keys, because the loop pairs the two by index:
    // at i = 2 the value of chapter_completed goes out under keys[2]. A new counter needs the same
    // position in both, and keys must hold at least as many entries as this array.
    const std::array<std::int32_t, 7> counters{statistics.timers_seen,        statistics.levels_completed,
                                               statistics.chapter_completed,  statistics.ads_seen,
                                               statistics.rewarded_seen,      statistics.not_enough_money,
                                               statistics.not_enough_diamonds};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        Client().AddUserProperty(statistics.keys[i], counters[i]);
    }
    Client().AddUserProperty("character_choice", std::string(statistics.character_choice ? "True" : "False"));
}

}  // namespace Game
