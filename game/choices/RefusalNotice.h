#pragma once

#include <string>

#include "engine/base/Vector2.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Game {

// A short line that tells the player why a tap changed nothing: shown at once, then it fades by itself and
// hides its object. Its times are scaled, like every animation of the game.
class RefusalNotice : public Engine::Component {
public:
    static constexpr double holdSeconds = 1.6;  // fully shown
    static constexpr double fadeSeconds = 0.5;  // then fading out

    // Set in the scene: the words, and the plate behind them, both on this component's object.
    Engine::Ref<Engine::Label> label;
    Engine::Ref<Engine::Image> backdrop;

    // Shows `text` with the middle of its bottom edge at `point` (canvas units), replacing a notice still
    // showing and starting its time again.
    void Show(const std::string& text, Engine::Vector2 point);

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;

private:
    void SetOpacity(float opacity);
};

}  // namespace Game
