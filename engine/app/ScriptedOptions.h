#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/app/SettleOptions.h"

namespace Engine {

struct ScriptedOptions {
    // One tap: the button with `caption`, or, when `pick` is 1 or more, the pick-th button shown (two
    // choices of a passage may share a caption).
    struct Tap {
        std::string caption;
        int pick = 0;
    };

    // The taps, in order.
    std::vector<Tap> taps;
    // Game time run before the first tap and after each one, before the screen is waited for.
    double seconds = 0;
    SettleOptions settle;
    // Where each passage shown also goes as one JSON object with the analytics events sent since the one
    // before; none: no transcript. Outlives the front end.
    std::ostream* transcript = nullptr;
};

}  // namespace Engine
