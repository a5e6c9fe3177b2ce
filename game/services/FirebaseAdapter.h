#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Task.h"
#include "engine/services/RemoteConfigClient.h"
#include "engine/services/RemoteValue.h"

namespace Game {

// Starts the remote-configuration service at boot; afterwards every reader of a remote value goes through
// its single instance.
class FirebaseAdapter : public Engine::Component, public Engine::SingleInstance<FirebaseAdapter> {
public:
    // Completes when the remote values have been fetched and activated, whether or not that succeeded.
    Engine::Task<> Init();
    Engine::RemoteConfigClient& RemoteConfig() { return remoteConfig_; }

    // A remote value read through the single instance; fails when there is none.
    static Engine::RemoteValue GetValue(std::string_view key);

protected:
    void Awake() override;

private:
    Engine::RemoteConfigClient remoteConfig_;
};

}  // namespace Game
