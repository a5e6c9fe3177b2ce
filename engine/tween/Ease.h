#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace Engine {

// The standard easing curves. OutQuad is what tweens use when none is named.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1]; t outside is clamped, so every curve gives exactly 0 and 1 at its ends.
// Back and Elastic leave [0, 1] in between.
float Evaluate(Ease ease, float t);

// Every curve, in declaration order.
std::span<const Ease> AllEases();

// The enumerator's name ("OutQuad"), as written in authored content.
std::string_view EaseName(Ease ease);
// Exact, case-sensitive match of an enumerator's name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Engine
