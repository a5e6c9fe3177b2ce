#include "game/presentation/Background.h"

#include <utility>

#include "engine/core/RuntimeContext.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/tween/RectTweens.h"
#include "game/presentation/detail/StartPassage.h"

namespace Game {
namespace {

constexpr float swingOffset = -100;
constexpr double driftSeconds = 1.0;
constexpr double returnSeconds = 1.5;

}  // namespace

Engine::Task<> Background::SetBackground(std::shared_ptr<const Engine::Picture> picture) {
    if (background->sprite == picture && !detail::OnStartPassage(onStartPassage)) {
        co_return;
    }
    background->sprite = std::move(picture);
    if (background->sprite) {
        // Drawn as painted; the scene may keep the image clear until it has a picture, so that no plain
        // rectangle stands in for one.
        background->color = Engine::Color::White();
    }
    co_await SetBackgroundAnimation();
}

Engine::Task<> Background::SetBackgroundAnimation() {
    Engine::Tweener& tweens = Context().Tweens();
    Engine::TweenAnchorX(tweens, Rect(), swingOffset, driftSeconds).SetEase(Engine::Ease::OutQuad);
    co_await Engine::WaitForSeconds{driftSeconds};
    Engine::TweenAnchorX(tweens, Rect(), 0, returnSeconds).SetEase(Engine::Ease::OutBack);
    co_await Engine::WaitForSeconds{returnSeconds};
}

}  // namespace Game
