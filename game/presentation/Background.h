#pragma once

#include <memory>

#include "engine/assets/Picture.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Image.h"
#include "game/presentation/detail/StartPassage.h"

namespace Game {

// The full-screen picture behind the stage. A new picture shows at once and then the component's own
// rectangle swings: it drifts left and springs back to its resting horizontal position 0.
class Background : public Engine::Component {
public:
    Engine::Ref<Engine::Image> background;  // set in the scene
    // Whether the story is on "Start"; handed over by the scene controller.
    detail::StartPassage onStartPassage;

    // Shows `picture` and finishes when the swing is over. The picture already shown (the same object)
    // finishes at once without motion, except on the passage "Start".
    Engine::Task<> SetBackground(std::shared_ptr<const Engine::Picture> picture);
    // The swing, 2.5 s: to -100 over 1 s, then back to 0 over 1.5 s with a small overshoot.
    Engine::Task<> SetBackgroundAnimation();
};

}  // namespace Game
