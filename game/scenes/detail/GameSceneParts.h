#pragma once

#include "engine/base/Color.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace Game {

class ActionPanel;
class Background;
class Character;
class CharacterNamePanel;
class CharacterSelectionView;
class Mediator;
class RefusalNotice;
class SceneActions;
class Screenplay;

// The pieces of the game scene, each built under the canvas in drawing order (back to front).
namespace GameSceneParts {

// One look for the whole screen.
namespace Style {
inline constexpr Engine::Color cream{0.996f, 0.980f, 0.878f, 1};
inline constexpr Engine::Color navy{0.043f, 0.075f, 0.169f, 1};
inline constexpr Engine::Color shade{0, 0, 0, 0.62f};
inline constexpr float bodySize = 42;
inline constexpr float captionSize = 42;
inline constexpr float nameSize = 44;
inline constexpr float hudSize = 32;
inline constexpr float titleSize = 64;
}  // namespace Style

struct Stage {
    Background* background = nullptr;
    Character* character = nullptr;
};
// The background, then the character stage with its three images.
Stage BuildStage(Engine::Object& canvas);

struct TextBox {
    Engine::Label* mainText = nullptr;
    Engine::Label* nameText = nullptr;
    CharacterNamePanel* namePanel = nullptr;
};
// The panel with the passage text and, on its top edge, the speaker's name plate.
TextBox BuildTextBox(Engine::Object& canvas);

struct Choices {
    ActionPanel* actionPanel = nullptr;
    SceneActions* sceneActions = nullptr;
};
// The choice panel at the bottom of the screen and its buttons, which preview choices on `screenplay`.
Choices BuildChoices(Engine::Object& canvas, Screenplay& screenplay);

// The notice that says why a tap on one of `choices` was refused, over the choices; hidden until then.
RefusalNotice& BuildRefusalNotice(Engine::Object& layer, SceneActions& choices);

// The frame animation "PlusMoney" over the stage.
void BuildPlusMoney(Engine::Object& canvas);

// The vector animations "Celebration" and "SalesBurst" and the named animation "SalesEnvelope" in the play
// layer; the sales envelope over everything; the version at the foot of `menu`; the game's log on the screen
// when the "debug" setting is on.
void BuildWidgets(Engine::Object& playLayer, Engine::Object& overlay, Engine::Object& menu);

// The heads-up display along the top, with the button that opens `menu`.
void BuildHud(Engine::Object& canvas, Mediator& mediator, Engine::Object& menu);

// The cover shown until play begins.
Engine::Object& BuildStartPanel(Engine::Object& canvas);
// The screenplay screen, below the visible area until a choice opens it.
Screenplay& BuildScreenplay(Engine::Object& canvas);
// The menu: the player's values again, try-again and the legal pages. Hidden.
Engine::Object& BuildMenu(Engine::Object& canvas, Mediator& mediator);
// The first-launch panel: welcome, terms, privacy and agree. Hidden.
Engine::Object& BuildFirstLaunchPanel(Engine::Object& canvas, Mediator& mediator);
// The character selection screen: the gender buttons, a collection of tiles per gender with its arrows, and
// continue; its controls call the model once the mediator hands it over. Hidden.
CharacterSelectionView& BuildCharacterSelectionView(Engine::Object& canvas);

// The overlay that says what a story text reloaded while playing lacks; it watches the file itself.
void BuildHotReload(Engine::Object& canvas);

// A modal card over a shade that swallows taps; the card holds a title. Returns the card.
Engine::Object& BuildModal(Engine::Object& modal, const std::string& title, float cardHeight);

}  // namespace GameSceneParts
}  // namespace Game
