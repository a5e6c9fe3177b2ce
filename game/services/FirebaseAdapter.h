#pragma once

#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/AsyncOperation.h"
#include "engine/sequence/Task.h"
#include "engine/services/AppInstance.h"
#include "engine/services/DependencyStatus.h"
#include "engine/services/RemoteConfigClient.h"
#include "engine/services/RemoteValue.h"

namespace Game {

// Starts the remote-configuration service at boot; afterwards every reader of a remote value goes through
// its single instance.
class FirebaseAdapter : public Engine::Component, public Engine::SingleInstance<FirebaseAdapter> {
public:
    // Checks the services, sets up crash reporting, asks for the installation's token, then fetches the
    // remote values and starts their activation. Completes when the fetch has been handled, whether or not
    // it succeeded; the activation may still be under way.
    Engine::Task<> Init();
    // Fetches the values, always from the service; completes once FetchComplete has returned.
    Engine::AsyncOperation<Engine::Result<void>> FetchDataAsync();
    // The app instance, once the dependency check found everything available; none otherwise.
    Engine::AppInstance* App() const { return app; }

    // The client that the readers of remote values ask: the app's, or the default app instance's when there
    // is no app.
    Engine::RemoteConfigClient& RemoteConfig();
    // A remote value read through the single instance; fails when there is none.
    static Engine::RemoteValue GetValue(std::string_view key);

protected:
    void Awake() override;

private:
    Engine::AppInstance& AppOrDefault() const;
    void DependenciesChecked(Engine::DependencyStatus status);
    static void TokenReceived(const Engine::Result<std::string>& token);
    void FetchComplete(const Engine::AsyncOperation<Engine::Result<void>>& fetch);

    Engine::AppInstance* app = nullptr;
    Engine::AsyncOperation<Engine::Result<void>> fetch_;
};

}  // namespace Game
