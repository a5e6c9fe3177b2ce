#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A decoded picture of the asset catalogue. The catalogue hands out one object per key and never releases it,
// so the object's address is its identity. Vector pictures keep their source so that a renderer can rasterise
// them again at the screen's real pixel size.
class Picture {
public:
    std::string name;  // the catalogue key
    int width = 0;     // natural size in pixels
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, 8 bits a channel, rows top to bottom, not premultiplied
    std::string vectorSource;          // the SVG text; empty for bitmaps

    bool IsVector() const { return !vectorSource.empty(); }

    // A renderer's upload of this picture (a texture), owned here so it lives exactly as long as the picture.
    mutable std::shared_ptr<void> rendererCache;
};

}  // namespace Engine
