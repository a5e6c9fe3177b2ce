#pragma once

#include <string>
#include <vector>

#include "engine/app/SettleOptions.h"

namespace Engine {

struct ScriptedOptions {
    // Captions of the buttons to tap, in order.
    std::vector<std::string> choices;
    // Game time run before the first choice and after each one, before the screen is waited for.
    double seconds = 0;
    SettleOptions settle;
};

}  // namespace Engine
