/*
 * Runs the boot sequence of the app services as one coroutine: dependency check, installation
 * token, then remote values. The steps are awaited one after another, and a failure in one is
 * logged or passed over rather than ending the sequence. The check decides which app instance the
 * later steps use, and values are afterwards read from that same instance's remote configuration.
 */
#include "game/services/FirebaseAdapter.h"

#include <fmt/chrono.h>

#include <chrono>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/services/AppServices.h"

namespace Game {

void FirebaseAdapter::Awake() {
    ClaimInstance(*this, true);
}

Engine::Task<> FirebaseAdapter::Init() {
    Engine::AppServices& services = Context().Services();
    // This has to come first: DependenciesChecked sets the app pointer that AppOrDefault consults
    // in the two steps below.
    DependenciesChecked(co_await services.CheckAndFixDependenciesAsync());
    TokenReceived(co_await AppOrDefault().Installations().GetTokenAsync(true));
    // How the fetch went is FetchComplete's to tell; Init only waits for it.
    static_cast<void>(co_await FetchDataAsync());
}

void FirebaseAdapter::DependenciesChecked(Engine::DependencyStatus status) {
    // Returning here leaves app null and the crash setting untouched; Init still goes on, with
    // AppOrDefault falling back to the default instance.
    if (status != Engine::DependencyStatus::Available) {
        Engine::Log::Error("Could not resolve all dependencies: {}", Engine::DependencyStatusName(status));
        return;
    }
    Engine::AppServices& services = Context().Services();
    app = &services.DefaultInstance();
    Engine::Log::Info("App instance: {}", app->Name());
    services.Crashes().SetReportUncaughtExceptionsAsFatal(true);
}

// The token itself is a secret and never reaches the log.
void FirebaseAdapter::TokenReceived(const Engine::Result<std::string>& token) {
    if (token) {
        Engine::Log::Info("Installation token obtained.");
    }
}

Engine::AsyncOperation<Engine::Result<void>> FirebaseAdapter::FetchDataAsync() {
    Engine::Log::Info("Fetching data...");
    // Kept here rather than in its own continuation, whose copy would keep a fetch that never ends alive.
    fetch_ = RemoteConfig().FetchAsync(std::chrono::seconds(0));
    // The callback completes its own copy of this operation, and that is what finishes the one
    // returned to the caller.
    Engine::AsyncOperation<Engine::Result<void>> handled;
    // The fetch's result is ignored here because FetchComplete reads the status from the client.
    // The operation is completed with success even after a failed fetch, and only after
    // FetchComplete has returned, so a waiting Init resumes once the outcome has been logged.
    fetch_.OnCompleted([this, handled](const Engine::Result<void>&) mutable {
        FetchComplete(fetch_);
        handled.Complete(Engine::Result<void>());
    });
    return handled;
}

void FirebaseAdapter::FetchComplete(const Engine::AsyncOperation<Engine::Result<void>>& fetch) {
    if (!fetch.IsDone()) {
        Engine::Log::Error("Retrieval hasn't finished.");
        return;
    }
    Engine::RemoteConfigClient& client = RemoteConfig();
    const Engine::FetchInfo info = client.Info();
    if (info.lastFetchStatus == Engine::LastFetchStatus::Success) {
        // The time is converted now and captured by value, since info is a local that may be gone
        // when activation ends; the log then shows when the fetch happened, not when activation
        // finished.
        std::time_t fetchTime = std::chrono::system_clock::to_time_t(info.fetchTime);
        client.ActivateAsync().OnCompleted([fetchTime](const Engine::Result<void>&) {
            Engine::Log::Info("Remote data loaded and ready for use. Last fetch time {:%Y-%m-%d %H:%M:%S}.",
                              fmt::gmtime(fetchTime));
        });
        return;
    }
    Engine::Log::Error("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus",
                       Engine::LastFetchStatusName(info.lastFetchStatus));
}

Engine::AppInstance& FirebaseAdapter::AppOrDefault() const {
    // The choice is made anew on each call, so callers move to the checked app as soon as it is
    // set.
    return app != nullptr ? *app : Context().Services().DefaultInstance();
}

Engine::RemoteConfigClient& FirebaseAdapter::RemoteConfig() {
    return AppOrDefault().RemoteConfig();
}

Engine::RemoteValue FirebaseAdapter::GetValue(std::string_view key) {
    return instance->RemoteConfig().GetValue(key);
}

}  // namespace Game
