#pragma once

#include <string_view>

namespace Engine {

// One of the four faces of the game's font.
struct FontFace {
    bool bold = false;
    bool italic = false;
    bool operator==(const FontFace&) const = default;
};

// Vertical measures of a face at a size, in the units the size was given in.
struct FontMetrics {
    float ascent = 0;      // from the baseline up
    float descent = 0;     // from the baseline down, positive
    float lineHeight = 0;  // from one baseline to the next
};

// Measures text. Labels lay out with the same engine (and the same font objects) that the renderer draws
// with, so a measured line is the line that appears. Sizes are in pixels of the size asked for.
class FontEngine {
public:
    virtual ~FontEngine() = default;
    virtual float MeasureWidth(std::string_view utf8, FontFace face, int pixelSize) = 0;
    virtual FontMetrics Metrics(FontFace face, int pixelSize) = 0;
};

// The running session's font engine (DejaVu through SDL_ttf), shared by its labels and renderers. Main
// thread only.
FontEngine& DefaultFontEngine();

}  // namespace Engine
