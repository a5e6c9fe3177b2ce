#include "game/choices/Screenplay.h"

#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"
#include "engine/tween/RectTweens.h"

namespace Game {
namespace {

constexpr double slideSeconds = 0.5;
constexpr double openDelaySeconds = 0.1;

}  // namespace

float Screenplay::ClosedPosition() {
    return closedY - (Engine::Scene::CanvasSize().y - Engine::Scene::ReferenceCanvasSize.y);
}

void Screenplay::Open(const std::string& choiceLink, const std::string& /*info_link*/) {
    link = choiceLink;
    Engine::TweenAnchorY(Context().Tweens(), screenplay->Rect(), openY, slideSeconds)
        .SetDelay(openDelaySeconds)
        .SetEase(Engine::Ease::OutBack);
}

void Screenplay::Pick() {
    // The screen closes even when the move is refused for want of money or diamonds.
    if (take && *take) {
        (*take)(link);
    }
    Back();
}

void Screenplay::Back() {
    Engine::Ref<Engine::Image> image = screenplayImage;
    Engine::TweenAnchorY(Context().Tweens(), screenplay->Rect(), ClosedPosition(), slideSeconds)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([image] {
            if (Engine::Image* shown = image.Get()) {
                shown->GetObject().SetActive(false);
            }
        });
}

}  // namespace Game
