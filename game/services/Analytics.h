#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/services/AnalyticsClient.h"

namespace Game {

// The one component that talks to the analytics client; every other part calls its operations by name.
class Analytics : public Engine::Component, public Engine::SingleInstance<Analytics> {
public:
    // Sets the client up from the settings and sends the launch events.
    void Init();
    void AppLaunchedFirstTime();
    void AppLaunched();
    void AddUserProperties();

    Engine::AnalyticsClient* analyticsClient = nullptr;

    // The client the game uses unless a test or the front end provides another one.
    static Engine::AnalyticsClient& SharedClient();

protected:
    void Start() override;
};

}  // namespace Game
