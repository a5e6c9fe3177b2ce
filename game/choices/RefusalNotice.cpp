/*
 * Shows a line of text at full opacity, then fades it with a delayed tween and deactivates the
 * object at the end.
 */
#include "game/choices/RefusalNotice.h"

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/tween/Tweener.h"

namespace Game {

void RefusalNotice::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("label", label);
    required.Require("backdrop", backdrop);
}

void RefusalNotice::Show(const std::string& text, Engine::Vector2 point) {
    Engine::Tweener& tweens = Context().Tweens();
    // Otherwise the fade of an earlier notice would keep lowering the opacity and hide the object
    // under the new text.
    tweens.KillTweensOf(*this);
    label->text = text;
    Rect().anchoredPosition = point;
    SetOpacity(1);
    GetObject().SetActive(true);
    // The tween ends with this component, so its steps never outlive it.
    tweens
        .To<float>(
            *this, [] { return 1.0f; }, [this](float opacity) { SetOpacity(opacity); }, 0.0f, fadeSeconds)
        .SetDelay(holdSeconds)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] { GetObject().SetActive(false); });
}

void RefusalNotice::SetOpacity(float opacity) {
    label->color.a = opacity;
    backdrop->color.a = opacity;
}

}  // namespace Game
