/*
 * Gives the tweener a getter and a setter that capture the rect by reference and names the rect as
 * the tween's target, so that Tweener::Tick ends the tween before calling either once the rect is
 * gone.
 */
#pragma once

#include "engine/core/RectTransform.h"
#include "engine/tween/Tweener.h"

namespace Engine {

// The common animations of a rect transform, on the runtime's tweener.
inline Tween TweenAnchorX(Tweener& tweens, RectTransform& rect, float to, double seconds) {
    return tweens.To<float>(
        rect, [&rect] { return rect.anchoredPosition.x; }, [&rect](float v) { rect.anchoredPosition.x = v; }, to,
        seconds);
}

inline Tween TweenAnchorY(Tweener& tweens, RectTransform& rect, float to, double seconds) {
    return tweens.To<float>(
        rect, [&rect] { return rect.anchoredPosition.y; }, [&rect](float v) { rect.anchoredPosition.y = v; }, to,
        seconds);
}

inline Tween TweenSizeDelta(Tweener& tweens, RectTransform& rect, Vector2 to, double seconds) {
    return tweens.To<Vector2>(
        rect, [&rect] { return rect.sizeDelta; }, [&rect](Vector2 v) { rect.sizeDelta = v; }, to, seconds);
}

// Uniform scale: both axes go to `to`.
inline Tween TweenScale(Tweener& tweens, RectTransform& rect, float to, double seconds) {
    // The start is read per axis: a linear tween from (1, 2) to 3 passes (2, 2.5) halfway, and the
    // axes meet only at the end.
    return tweens.To<Vector2>(
        rect, [&rect] { return rect.localScale; }, [&rect](Vector2 v) { rect.localScale = v; }, {to, to}, seconds);
}

}  // namespace Engine
