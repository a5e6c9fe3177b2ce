/*
 * Copies the object's name during validation, so a later renaming does not reach the animation.
 */
#include "game/presentation/AnimationControllerBase.h"

#include "engine/core/Object.h"

namespace Game {

void AnimationControllerBase::OnValidate() { _animationName = GetObject().Name(); }

}  // namespace Game
