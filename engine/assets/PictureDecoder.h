#pragma once

#include <string_view>

#include "engine/assets/Picture.h"
#include "engine/base/Result.h"

namespace Engine {

// Turns the bytes of a picture file (PNG, SVG) into pixels. Called on worker threads: implementations must be
// safe to call from several at once.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // `width` and `height` of 0 keep the picture's natural size (vector pictures are rasterised at it).
    virtual Result<Picture> Decode(std::string_view bytes, std::string_view fileName, int width = 0,
                                   int height = 0) const = 0;
};

}  // namespace Engine
