#pragma once

#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"

namespace Engine {

// The common animations of an image, on the runtime's tweener.
inline Tween TweenFill(Tweener& tweens, Image& image, float to, double seconds) {
    return tweens.To<float>(image, [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; },
                            to, seconds);
}

inline Tween TweenFade(Tweener& tweens, Image& image, float alpha, double seconds) {
    return tweens.To<float>(image, [&image] { return image.color.a; }, [&image](float v) { image.color.a = v; },
                            alpha, seconds);
}

}  // namespace Engine
