/*
 * Starts two fades of equal duration in opposite directions for either look, so one image heads
 * for opacity 1 while the other heads for 0.
 */
#include "game/ui/BackgroundSwitcher.h"

#include "engine/core/RuntimeContext.h"
#include "engine/ui/ImageTweens.h"

namespace Game {

void BackgroundSwitcher::SetSelected() {
    FadeTo(0, 1);
}

void BackgroundSwitcher::SetDefault() {
    FadeTo(1, 0);
}

void BackgroundSwitcher::FadeTo(float defaultOpacity, float selectedOpacity) {
    Engine::Tweener& tweens = Context().Tweens();
    Engine::TweenFade(tweens, *defaultBackgroundImage, defaultOpacity, animationDurationS);
    Engine::TweenFade(tweens, *selectedBackgroundImage, selectedOpacity, animationDurationS);
}

}  // namespace Game
