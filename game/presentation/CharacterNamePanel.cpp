/*
 * Adds up the parts' widths in a coroutine and hands the total to a size tween, which runs on
 * after the coroutine has ended. Parts 120 and 80 wide give a plate of 200.
 */
#include "game/presentation/CharacterNamePanel.h"

#include "engine/core/RuntimeContext.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/RectTweens.h"

namespace Game {
namespace {

constexpr double fitSeconds = 0.2;

}  // namespace

void CharacterNamePanel::SetWidth() { StartCoroutine(SetWidthDelay()); }

Engine::Task<> CharacterNamePanel::SetWidthDelay() {
    co_await Engine::NextFrame{};
    // The tween takes both dimensions, so the present height is passed back to it.
    float height = Rect().sizeDelta.y;
    float width = 0;
    for (const Engine::Ref<Engine::RectTransform>& part : sceneActionChilds) {
        // A part whose object has been destroyed takes no room any more.
        if (const Engine::RectTransform* alive = part.Get()) {
            width += alive->Width();
        }
    }
    Engine::TweenSizeDelta(Context().Tweens(), Rect(), {width, height}, fitSeconds);
}

}  // namespace Game
