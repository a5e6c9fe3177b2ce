#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace Game {

class ActionPanel;
class Background;
class Character;
class CharacterNamePanel;
class Mediator;
class SceneActions;
class Screenplay;

// Joins the game scene to the controller that survives from the boot scene: hands it the scene's
// components, then starts play through the controller's Init and the mediator's Init, in that order.
class DependencyInjector : public Engine::Component {
public:
    Engine::Ref<Mediator> mediator;
    Engine::Ref<ActionPanel> actionPanel;
    Engine::Ref<CharacterNamePanel> characterNamePanel;
    Engine::Ref<Character> character;
    Engine::Ref<Background> background;
    Engine::Ref<Engine::Label> mainText;
    Engine::Ref<Engine::Label> nameText;
    Engine::Ref<SceneActions> sceneActions;
    Engine::Ref<Screenplay> screenplay;
    Engine::Ref<Engine::Object> startPanel;

protected:
    void Awake() override;
};

}  // namespace Game
