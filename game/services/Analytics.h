#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/services/AnalyticsClient.h"
#include "game/services/EGender.h"

namespace Game {

class Statistics;

// The one component that talks to the analytics client; every other part calls its operations by name.
// Nothing is reported back to the callers.
class Analytics : public Engine::Component, public Engine::SingleInstance<Analytics> {
public:
    // Sets the client up from the settings and sends the launch events. Every other operation needs it.
    void Init();
    void AppLaunchedFirstTime();
    void AppLaunched();
    void AddUserProperties();

    // The story screen was reached.
    void MainVC();
    // The menu button.
    void MainMenu();
    // A move into `level` was refused for want of money or diamonds.
    void NotEnoughCoins(const std::string& level);
    void NoEnoughDiamonds(const std::string& level);
    // A chapter ended at the passage `level`.
    void ChapterCompletion(const std::string& level);
    // An ending passage was entered.
    void GameCompletion();
    void SelectCharacter(EGender gender, const std::string& characterName);
    // The play statistics as user properties.
    void SetUserProperties(const Statistics& statistics);

    // The runtime's client, taken by Init.
    Engine::AnalyticsClient* analyticsClient = nullptr;

protected:
    void Start() override;

private:
    // The client set by Init; using the wrapper before Init is a programming error.
    Engine::AnalyticsClient& Client() const;
};

}  // namespace Game
