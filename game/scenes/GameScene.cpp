/*
 * Builds the whole game screen as one tree of objects under a canvas and connects the parts by
 * pointers. The order follows those connections: a builder runs once the objects it takes as
 * arguments exist, and the mediator receives its panels after they are built, because building
 * some of them needs the mediator first. The references that waking code needs are gathered in one
 * set of views, given to the injector and returned to the caller.
 */
#include "engine/core/Scene.h"
#include "game/boot/DependencyInjector.h"
#include "game/choices/LoaderInfo.h"
#include "game/choices/SceneActions.h"
#include "game/choices/Screenplay.h"
#include "game/presentation/ActionPanel.h"
#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/presentation/CharacterNamePanel.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/services/Review.h"
#include "game/ui/CharacterSelectionView.h"
#include "game/ui/Mediator.h"
#include "game/ui/ShownPassageReporter.h"

namespace Game {

using namespace GameSceneParts;

GameSceneViews BuildGameScene(Engine::Scene& scene) {
    Engine::Object& canvas = CreateStretchedRoot(scene, "Canvas");
    // Layers in drawing order, back to front, so that each part can be built when its references exist.
    Engine::Object& stageLayer = CreateStretched(canvas, "StageLayer");
    Engine::Object& playLayer = CreateStretched(canvas, "PlayLayer");
    Engine::Object& hudLayer = CreateStretched(canvas, "HudLayer");
    Engine::Object& startLayer = CreateStretched(canvas, "StartLayer");
    Engine::Object& overlayLayer = CreateStretched(canvas, "OverlayLayer");

    Stage stage = BuildStage(stageLayer);
    TextBox textBox = BuildTextBox(playLayer);
    Screenplay& screenplay = BuildScreenplay(overlayLayer);
    // Must follow BuildTextBox on the same layer: it searches that layer's children for the text
    // panel and ties it to the new action panel. Without that tie the text panel skips its
    // placement every frame.
    Choices choices = BuildChoices(playLayer, screenplay);
    BuildPlusMoney(playLayer);

    auto& mediator = canvas.AddComponent<Mediator>();
    Engine::Object& menu = BuildMenu(overlayLayer, mediator);
    // The chips add their labels to the lists that the menu lines have begun, and the menu button
    // keeps the menu's address.
    BuildHud(hudLayer, mediator, menu);
    // Goes on the layer above the choices, so that the notice is drawn over the button it is
    // placed at.
    BuildRefusalNotice(hudLayer, *choices.sceneActions);
    Engine::Object& startPanel = BuildStartPanel(startLayer);
    mediator.screenplay = &screenplay;
    mediator.mainMenu = &menu;
    mediator.firstLaunchPanel = &BuildFirstLaunchPanel(overlayLayer, mediator);
    mediator.characterSelectionView = &BuildCharacterSelectionView(overlayLayer);
    BuildWidgets(playLayer, overlayLayer, menu);
    BuildHotReload(overlayLayer);

    auto& reporter = canvas.AddComponent<ShownPassageReporter>();
    reporter.mediator = &mediator;
    reporter.mainText = textBox.mainText;
    reporter.nameText = textBox.nameText;

    scene.CreateObject("Review").AddComponent<Review>();
    // Keeps the info document the previews read for the rest of the run.
    scene.CreateObject("LoaderInfo").AddComponent<LoaderInfo>();

    // Last, so that everything it hands over exists when it wakes.
    auto& injector = scene.CreateObject("DependencyInjector").AddComponent<DependencyInjector>();
    injector.views = {.mediator = &mediator,
                      .actionPanel = choices.actionPanel,
                      .characterNamePanel = textBox.namePanel,
                      .character = stage.character,
                      .background = stage.background,
                      .mainText = textBox.mainText,
                      .nameText = textBox.nameText,
                      .sceneActions = choices.sceneActions,
                      .screenplay = &screenplay,
                      .startPanel = &startPanel};
    return injector.views;
}

}  // namespace Game
