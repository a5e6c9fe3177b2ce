#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/Task.h"
#include "game/presentation/AnimationControllerBase.h"
#include "game/presentation/LottieAnimationController.h"

namespace Game {

// The named animation a story gives a passage that pays a large sum: it pops the one envelope with what the
// passage paid, plays the sales burst behind it, and closes the envelope after a while if the player has not.
class EnvelopAnimation : public AnimationControllerBase {
public:
    static constexpr double closeAfterSeconds = 8;

    // Set in the scene: what the passage being entered pays, and the burst (optional).
    std::function<float()> paidMoney;
    Engine::Ref<LottieAnimationController> burst;

    // Does nothing while no envelope has claimed its instance.
    void Play() override;

private:
    Engine::Task<> CloseLater();
    Engine::SequenceHandle closing_;
};

}  // namespace Game
