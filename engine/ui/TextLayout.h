#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/text/RichText.h"
#include "engine/ui/FontEngine.h"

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

struct TextLine {
    std::vector<TextSpan> spans;
    float width = 0;   // without the spaces a wrap left at its end
    float top = 0;     // from the top of the text, down
    float ascent = 0;  // the baseline lies `ascent` below `top`
    float height = 0;
};

// Rich text broken into lines: words wrap at spaces to fit a width, and a word wider than the width on its
// own is broken between characters. Built once per change of text, size or width; labels keep it.
class TextLayout {
public:
    static TextLayout Build(const std::vector<TextRun>& runs, FontEngine& fonts, float fontSize,
                            std::optional<float> wrapWidth);

    const std::vector<TextLine>& Lines() const { return lines_; }
    float Width() const { return width_; }    // the widest line
    float Height() const { return height_; }  // every line's height together

private:
    std::vector<TextLine> lines_;
    float width_ = 0;
    float height_ = 0;
};

}  // namespace Engine
