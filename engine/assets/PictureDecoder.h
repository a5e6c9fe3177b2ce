#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Picture.h"
#include "engine/base/Result.h"

namespace Engine {

// Tells what a picture file (PNG, SVG) is without keeping its pixels: its natural size, and the bytes as the
// picture's source, from which a renderer decodes the pixels when it draws the picture. Called on worker
// threads: implementations must be safe to call from several at once.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // A file that is no picture fails as Corrupt.
    virtual Result<Picture> Open(std::string bytes, std::string_view fileName) const = 0;
};

}  // namespace Engine
