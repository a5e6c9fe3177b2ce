#include "engine/render/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/render/SdlDeleter.h"

namespace Engine {
namespace {

bool LooksLikeSvg(std::string_view bytes, std::string_view fileName) {
    if (fileName.size() >= 4 && fileName.substr(fileName.size() - 4) == ".svg") {
        return true;
    }
    return bytes.substr(0, 256).find("<svg") != std::string_view::npos;
}

}  // namespace

Result<Picture> SdlPictureDecoder::Decode(std::string_view bytes, std::string_view fileName, int width,
                                          int height) const {
    SdlOwner<SDL_RWops> stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream) {
        return Error{std::string(fileName) + ": " + SDL_GetError()};
    }
    bool vector = LooksLikeSvg(bytes, fileName);
    SdlOwner<SDL_Surface> loaded(vector ? IMG_LoadSizedSVG_RW(stream.get(), width, height)
                                        : IMG_Load_RW(stream.get(), 0));
    if (!loaded) {
        return Error::Corrupt(std::string(fileName) + " cannot be decoded: " + IMG_GetError());
    }
    SdlOwner<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return Error{std::string(fileName) + " cannot be converted: " + SDL_GetError()};
    }
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    picture.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(
            picture.pixels.data() + rowBytes * static_cast<std::size_t>(row),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
            rowBytes);
    }
    if (vector) {
        picture.vectorSource = std::string(bytes);
    }
    return picture;
}

}  // namespace Engine
