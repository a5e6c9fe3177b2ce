#pragma once

#include <string_view>

#include "engine/base/Color.h"
#include "engine/ui/CanvasRect.h"
#include "engine/ui/FontFace.h"

namespace Engine {

class Picture;

// One thing to draw, in canvas units. Pointers and texts refer to the scene's own objects and stay valid
// until the scene next changes: build the list and draw it in the same frame.
struct DrawCommand {
    enum class Kind { Rectangle, Picture, Text };
    Kind kind = Kind::Rectangle;
    CanvasRect rect;  // where it goes; for text, the span's box from the top of its line
    CanvasRect clip;  // nothing outside it is drawn
    Color color = Color::White();
    const Picture* picture = nullptr;
    float sourceFraction = 1;  // the part of the picture's width shown, from its left edge
    std::string_view text;
    FontFace face;
    float fontSize = 0;  // canvas units, scale included

    // The same drawing: texts by their characters, pictures by identity (a picture never changes). The text
    // must still be there: DrawList compares lists of frames before by the texts' hashes.
    bool operator==(const DrawCommand&) const = default;
};

}  // namespace Engine
