#pragma once

namespace Engine {

// One of the four faces of the game's font.
struct FontFace {
    bool bold = false;
    bool italic = false;
    bool operator==(const FontFace&) const = default;
};

}  // namespace Engine
