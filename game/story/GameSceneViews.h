#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/Label.h"

namespace Game {

class ActionPanel;
class Background;
class Character;
class CharacterNamePanel;
class Mediator;
class SceneActions;
class Screenplay;

// The views of the game scene that the scene controller drives, as the scene builder makes them and hands
// them over in one piece. None is owned here.
struct GameSceneViews {
    Engine::Ref<Mediator> mediator;
    Engine::Ref<ActionPanel> actionPanel;
    Engine::Ref<CharacterNamePanel> characterNamePanel;
    Engine::Ref<Character> character;
    Engine::Ref<Background> background;
    Engine::Ref<Engine::Label> mainText;
    Engine::Ref<Engine::Label> nameText;
    Engine::Ref<SceneActions> sceneActions;
    Engine::Ref<Screenplay> screenplay;
    // The cover that the controller hides once play begins.
    Engine::Ref<Engine::Object> startPanel;

    // Every one of them: the controller needs them all.
    void RequireReferences(Engine::RequiredReferences& required) const {
        required.Require("mediator", mediator);
        required.Require("actionPanel", actionPanel);
        required.Require("characterNamePanel", characterNamePanel);
        required.Require("character", character);
        required.Require("background", background);
        required.Require("mainText", mainText);
        required.Require("nameText", nameText);
        required.Require("sceneActions", sceneActions);
        required.Require("screenplay", screenplay);
        required.Require("startPanel", startPanel);
    }
};

}  // namespace Game
