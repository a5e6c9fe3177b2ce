#pragma once

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace Game {

// Starts the social network's SDK with the game, so that it records each activation of the app and its
// automatic app events; while the SDK's own screen covers the game, the game's clock stands still. Nothing
// else calls it: it acts when it is created and when the SDK calls back.
class Facebook : public Engine::Component, public Engine::SingleInstance<Facebook> {
public:
    // The SDK has finished its initialisation, successfully or not.
    void InitCallback();
    // The SDK's screen has hidden the game (false) or shown it again (true).
    void OnHideUnity(bool isGameShown);

protected:
    void Awake() override;
    void Start() override;

private:
    void ActivateApp();
};

}  // namespace Game
