#pragma once

#include <string>

#include "engine/text/TextStyle.h"

namespace Engine {

// A stretch of text in one style. Neighbouring text in the same style is always one run.
struct TextRun {
    std::string text;
    TextStyle style;
    // The line ends after this run; an empty run with a break is an empty line (or a break right
    // after another one).
    bool lineBreakAfter = false;
    bool operator==(const TextRun&) const = default;
};

}  // namespace Engine
