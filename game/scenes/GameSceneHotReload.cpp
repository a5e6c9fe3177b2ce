#include "engine/ui/Image.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/story/StoryHotReload.h"

namespace Game::GameSceneParts {

void BuildHotReload(Engine::Object& canvas) {
    // Across the top, under the heads-up display: what a reloaded story text is found to lack.
    Engine::Object& overlay =
        CreatePlaced(canvas, "StoryFindings",
                     {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -180}, .size = {1040, 420}});
    auto& shade = overlay.AddComponent<Engine::Image>();
    shade.color = Style::shade;
    shade.raycastTarget = false;
    Engine::Object& words = CreateStretched(overlay, "Findings");
    words.Rect().sizeDelta = {-40, -40};
    // The watcher stays awake while its overlay is hidden.
    auto& reload = canvas.CreateChild("StoryHotReload").AddComponent<StoryHotReload>();
    reload.overlay = &overlay;
    reload.findings = &AddText(words, {.fontSize = Style::hudSize, .color = Style::cream});
    reload.findings->richText = false;
    overlay.SetActive(false);
}

}  // namespace Game::GameSceneParts
