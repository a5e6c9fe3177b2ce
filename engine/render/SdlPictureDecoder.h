#pragma once

#include "engine/assets/PictureDecoder.h"

namespace Engine {

// Reads PNG and SVG with SDL_image. Needs no video subsystem, so it works headless and on workers.
class SdlPictureDecoder final : public PictureDecoder {
public:
    // An SVG's size is read from its root element without rasterising it (unless the element gives no plain
    // size); a bitmap is decoded once to check it and learn its size, and its pixels are let go.
    Result<Picture> Open(std::string bytes, std::string_view fileName) const override;
    // The pixels: a bitmap at its own size, an SVG rasterised to fit `width` x `height` keeping its
    // proportions (0 and 0: its natural size). The result has a size and pixels, no source.
    Result<Picture> Decode(std::string_view bytes, std::string_view fileName, int width = 0,
                           int height = 0) const;
};

}  // namespace Engine
