#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Task.h"
#include "game/story/LevelsData.h"

namespace Game::Model {

// The model layer's own boot. At creation it keeps its parent object across scene loads, sets 60 frames per
// second and loads the passage store (which reads the story version through the single FirebaseAdapter;
// this boot does not start that service). A failure ends the boot and goes to the log. Nothing calls
// StartGame yet.
class Bootstrap : public Engine::Component {
public:
    // Set when the scene is built.
    Engine::Ref<Engine::RectTransform> background;  // what the closing animation scales
    Engine::Ref<LevelsData> level;

    // Scales `background` to 1.1 over 3 s, then loads the scene "NewGame" in its place and waits for it.
    Engine::Task<> StartGame();

protected:
    void Awake() override;

private:
    Engine::Task<> Boot();
};

}  // namespace Game::Model
