#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/VectorAnimationImage.h"
#include "game/presentation/AnimationControllerBase.h"

namespace Game {

// A named vector animation: plays its animated image once per Play(), which hides it again at the end.
class LottieAnimationController : public AnimationControllerBase {
public:
    // Set in the scene.
    Engine::Ref<Engine::VectorAnimationImage> _animatedImage;

    void Play() override;

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
};

}  // namespace Game
