/*
 * Animates the choice panel with tweens on its own rectangle. The two slides start at once, while
 * the height is measured in a coroutine that first waits a frame and then starts its tween.
 */
#include "game/presentation/ActionPanel.h"

#include <algorithm>

#include "engine/core/RuntimeContext.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/RectTweens.h"

namespace Game {
namespace {

constexpr double fitSeconds = 0.2;
constexpr double slideSeconds = 0.5;
constexpr float belowScreen = -2000;

}  // namespace

void ActionPanel::SetHeigth() {
    StartCoroutine(SetHeightDelay());
}

void ActionPanel::AnimPanelDown() {
    Engine::TweenAnchorY(Context().Tweens(), Rect(), belowScreen, slideSeconds);
}

void ActionPanel::AnimPanelUp() {
    Engine::TweenAnchorY(Context().Tweens(), Rect(), 0, slideSeconds);
}

Engine::Task<> ActionPanel::SetHeightDelay() {
    co_await Engine::NextFrame{};
    // Read after the wait and passed on unchanged, so the tween alters the height alone.
    float width = Rect().sizeDelta.x;
    float height = 0;
    for (const Engine::Ref<Engine::RectTransform>& row : sceneActionChilds) {
        // A row whose object has been destroyed takes no room any more.
        if (const Engine::RectTransform* alive = row.Get()) {
            height += alive->sizeDelta.y;
        }
    }
    // With rows of 80, 80 and 80 and a `maxHeight` of 200, the sum 240 is cut to 200; the default,
    // infinity, never cuts.
    Engine::TweenSizeDelta(Context().Tweens(), Rect(), {width, std::min(height, maxHeight)}, fitSeconds);
}

}  // namespace Game
