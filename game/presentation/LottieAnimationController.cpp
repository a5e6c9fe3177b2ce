/*
 * Passes a play request on to the animated image and does nothing when that image has been
 * destroyed.
 */
#include "game/presentation/LottieAnimationController.h"

namespace Game {

void LottieAnimationController::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("_animatedImage", _animatedImage);
}

void LottieAnimationController::Play() {
    if (Engine::VectorAnimationImage* image = _animatedImage.Get()) {
        image->Play();
    }
}

}  // namespace Game
