#pragma once

#include <cstdint>

#include "engine/assets/PictureDecoder.h"
#include "engine/render/SdlDeleter.h"

namespace Engine {

// Reads PNG and SVG with SDL_image. Needs no video subsystem, so it works headless and on workers.
class SdlPictureDecoder final : public PictureDecoder {
public:
    // An SVG's size is read from its root element without rasterising it (unless the element gives no plain
    // size); a bitmap is decoded once to check it and learn its size, and its pixels are let go.
    Result<Picture> Open(std::string bytes, std::string_view fileName) const override;
    // The pixels as a surface in `format` (an SDL_PIXELFORMAT_ value): a bitmap at its own size, an SVG
    // rasterised to fit `width` x `height` keeping its proportions (0 and 0: its natural size).
    Result<SdlOwner<SDL_Surface>> Rasterise(std::string_view bytes, std::string_view fileName,
                                            std::uint32_t format, int width = 0, int height = 0) const;
};

}  // namespace Engine
