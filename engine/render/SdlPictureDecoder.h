#pragma once

#include "engine/assets/PictureDecoder.h"

namespace Engine {

// Decodes PNG and SVG with SDL_image. Needs no video subsystem, so it works headless and on workers.
class SdlPictureDecoder final : public PictureDecoder {
public:
    Result<Picture> Decode(std::string_view bytes, std::string_view fileName, int width = 0,
                           int height = 0) const override;
};

}  // namespace Engine
