#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A picture of the asset catalogue: a light handle that knows its name, its natural size and where its pixels
// come from. The catalogue hands out one object per key and keeps it, so the object's address is its
// identity; the pixels are a renderer's business, decoded when the picture is drawn and given back when the
// renderer's picture cache needs the room (drawn again, it is decoded again from `source`). Held by a
// std::shared_ptr, so that a renderer can tell a picture that is gone from a new one at the same address.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    std::string name;  // the catalogue key
    int width = 0;     // natural size in pixels
    int height = 0;
    // The file's bytes, decoded again whenever a renderer needs the pixels; empty for pictures made in
    // memory.
    std::string source;
    bool vector = false;  // `source` is SVG, rasterised at the size it is drawn
    // Pixels made in memory (an animation's frame, a test's picture): RGBA, 8 bits a channel, rows top to
    // bottom, not premultiplied. Empty for pictures with a source.
    std::vector<std::uint8_t> pixels;

    bool IsVector() const { return vector; }
};

}  // namespace Engine
