#pragma once

#include <string_view>

#include "engine/ui/FontFace.h"
#include "engine/ui/FontMetrics.h"

namespace Engine {

// Measures text. Labels lay out with the same engine (and the same font objects) that the renderer draws
// with, so a measured line is the line that appears. Sizes are in pixels of the size asked for.
class FontEngine {
public:
    virtual ~FontEngine() = default;
    virtual float MeasureWidth(std::string_view utf8, FontFace face, int pixelSize) = 0;
    virtual FontMetrics Metrics(FontFace face, int pixelSize) = 0;
};

}  // namespace Engine
