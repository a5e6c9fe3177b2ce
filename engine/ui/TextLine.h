#pragma once

#include <vector>

#include "engine/ui/TextSpan.h"

namespace Engine {

struct TextLine {
    std::vector<TextSpan> spans;
    float width = 0;   // without the spaces a wrap left at its end
    float top = 0;     // from the top of the text, down
    float ascent = 0;  // the baseline lies `ascent` below `top`
    float height = 0;
};

}  // namespace Engine
