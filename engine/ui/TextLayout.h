#pragma once

#include <optional>
#include <vector>

#include "engine/text/TextRun.h"
#include "engine/ui/FontEngine.h"
#include "engine/ui/TextLine.h"

namespace Engine {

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
