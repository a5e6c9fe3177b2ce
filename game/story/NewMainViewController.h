#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "game/persistence/SaveLoader.h"
#include "game/story/LevelsData.h"

namespace Game {

// The scene controller: owns the current passage and the player's values and drives what the player sees.
// It is created in the boot scene and survives the change to the game scene.
class NewMainViewController : public Engine::Component, public Engine::SingleInstance<NewMainViewController> {
public:
    Engine::Ref<LevelsData> levelsData;
    // The saved-data store's file operations, handed over by the boot sequence.
    std::shared_ptr<SaveLoader> saveLoader;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The store reaches the file whenever the application pauses or quits.
    void SaveProgress();
};

}  // namespace Game
