#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontMetrics.h"

namespace Engine {

// A stretch of one line in one style, placed from the line's left edge. Units are those of the font size.
struct TextSpan {
    std::string text;
    FontFace face;
    int pixelSize = 0;
    std::optional<Color> color;  // none: the label's colour
    bool underline = false;
    bool strikethrough = false;
    float x = 0;
    float width = 0;
    FontMetrics metrics;
};

}  // namespace Engine
