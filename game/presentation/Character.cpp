/*
 * Moves the stage's pictures by handing tweens to the runtime's tweener, which carries them out on
 * its own; the coroutines only wait as long as the motion lasts, and SetCharacter does not wait at
 * all. Slides change the anchored x of left and right, while the crossfade changes only colours
 * and sprites. pastType links the calls: SetCharacterInScreen and SetCharacter write it, and
 * SetCharacterOutScreen compares its argument with it to skip an exit.
 */
#include "game/presentation/Character.h"

#include <stdexcept>
#include <utility>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/RuntimeContext.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/tween/RectTweens.h"
#include "engine/ui/ImageTweens.h"
#include "game/presentation/detail/StartPassage.h"

namespace Game {
namespace {

// Every slide and every fade of the stage.
constexpr double motionSeconds = 0.5;

// Slides `image` out to `behindScreen`; there it takes `picture` and slides back in to `inScreen`. Completion
// callbacks run inside the tweener's step, so they look the image up again instead of assuming it lives.
void SlideOutAndBackIn(Engine::Tweener& tweens, const Engine::Ref<Engine::Image>& image,
                       std::shared_ptr<const Engine::Picture> picture, float behindScreen, float inScreen) {
    Engine::TweenAnchorX(tweens, image->Rect(), behindScreen, motionSeconds)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([&tweens, image, picture = std::move(picture), inScreen] {
            Engine::Image* arrived = image.Get();
            if (arrived == nullptr) {
                return;
            }
            // The swap waits until the image is past the edge, so the change happens out of sight.
            // On the left, a picture resting at -50 reaches -1000 after 0.5 s, changes there and
            // is back at -50 after 1 s.
            arrived->sprite = picture;
            Engine::TweenAnchorX(tweens, arrived->Rect(), inScreen, motionSeconds)
                .SetEase(Engine::Ease::OutBack);
        });
}

void SlideOut(Engine::Tweener& tweens, Engine::Image& image, float behindScreen) {
    Engine::TweenAnchorX(tweens, image.Rect(), behindScreen, motionSeconds).SetEase(Engine::Ease::InBack);
}

}  // namespace

void Character::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("right", right);
    required.Require("rightSecond", rightSecond);
    required.Require("left", left);
}

Engine::Task<> Character::SetCharacterOutScreen(std::string type) {
    // An unset pastType equals no string, so the first call slides the pictures out whatever the
    // type.
    if (pastType == type && !detail::OnStartPassage(onStartPassage)) {
        co_return;
    }
    Engine::Tweener& tweens = Context().Tweens();
    SlideOut(tweens, *left, leftXPositionBehindScreen);
    SlideOut(tweens, *right, rightXPositionBehindScreen);
    // Waits as long as the slides take, so a caller that awaits this can bring in the next picture
    // afterwards.
    co_await Engine::WaitForSeconds{motionSeconds};
}

Engine::Task<> Character::SetCharacterInScreen(std::shared_ptr<const Engine::Picture> picture,
                                               std::string type) {
    if (!picture) {
        throw std::invalid_argument("Character: SetCharacterInScreen was given no picture for the type \"" +
                                    type + "\"");
    }
    // Has to be read before the move below, which leaves `picture` empty.
    pastType = picture->name;
    bool onLeft = type == "left";
    Engine::Image& image = onLeft ? *left : *right;
    image.sprite = std::move(picture);
    // The slide begins wherever the image now stands, so it enters from past the edge only if an
    // earlier slide left it there.
    Engine::TweenAnchorX(Context().Tweens(), image.Rect(),
                         onLeft ? leftXPositionInScreen : rightXPositionInScreen, motionSeconds)
        .SetEase(Engine::Ease::OutBack);
    co_await Engine::WaitForSeconds{motionSeconds};
}

Engine::Task<> Character::AnimatingCharacter(std::string type) {
    // The load ends before either fade begins, so its time comes on top of the 0.5 s.
    co_await SettingCharacter(rightSecond, std::move(type));
    Engine::Tweener& tweens = Context().Tweens();
    // The callbacks capture these copies rather than the component, so they do not need it to be
    // alive.
    Engine::Ref<Engine::Image> shown = right;
    Engine::Ref<Engine::Image> incoming = rightSecond;
    Engine::TweenFade(tweens, *shown, 0, motionSeconds)
        .SetEase(Engine::Ease::InCubic)
        .OnComplete([shown, incoming] {
            Engine::Image* image = shown.Get();
            if (image == nullptr) {
                return;
            }
            // The right image takes over the sprite and turns opaque as the overlay clears, which
            // ends the crossfade with the new picture on the right image alone.
            if (const Engine::Image* source = incoming.Get()) {
                image->sprite = source->sprite;
            }
            image->color = Engine::Color::White();
        });
    Engine::TweenFade(tweens, *incoming, 1, motionSeconds)
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete([incoming] {
            if (Engine::Image* image = incoming.Get()) {
                image->color = Engine::Color::Clear();
            }
        });
    co_await Engine::WaitForSeconds{motionSeconds};
}

void Character::SetCharacter(std::shared_ptr<const Engine::Picture> picture, std::string type) {
    Engine::Tweener& tweens = Context().Tweens();
    // A slide still under way would pull at the same x as the new one.
    tweens.KillTweensOf(right->Rect());
    tweens.KillTweensOf(left->Rect());
    if (type == "you") {
        SlideOutAndBackIn(tweens, left, std::move(picture), leftXPositionBehindScreen, leftXPositionInScreen);
        SlideOut(tweens, *right, rightXPositionBehindScreen);
    } else {
        SlideOutAndBackIn(tweens, right, std::move(picture), rightXPositionBehindScreen,
                          rightXPositionInScreen);
        SlideOut(tweens, *left, leftXPositionBehindScreen);
    }
    pastType = std::move(type);
}

Engine::Task<> Character::SettingCharacter(Engine::Ref<Engine::Image> image, std::string characterKey) {
    if (characterKey.empty()) {
        co_return;
    }
    auto loaded = co_await Context().Assets().LoadPicture(characterKey);
    if (!loaded) {
        co_return;
    }
    // The image is looked up only after the load, since it may have been destroyed in the
    // meantime.
    if (Engine::Image* target = image.Get()) {
        target->sprite = loaded.Value();
    }
}

}  // namespace Game
