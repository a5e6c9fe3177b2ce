/*
 * Renders draw lists in memory: an SDL software renderer writes into a surface, and an SdlDrawer
 * draws through that renderer. Create hands out an instance only once all three exist, which is
 * why the other methods use them unchecked. Draw flushes before it returns, so PixelAt and SavePng
 * can read the surface directly.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/detail/SdlDrawer.h"

namespace Engine {

Result<std::unique_ptr<OffscreenRenderer>> OffscreenRenderer::Create(int width, int height,
                                                                     std::size_t pictureBudget) {
    // The constructor is private, which std::make_unique could not call. On a failed step below,
    // this owner frees whatever was already made.
    std::unique_ptr<OffscreenRenderer> offscreen(new OffscreenRenderer());
    // ARGB8888: SDL's software renderer has fast paths for filling and blending into it (a busy frame takes
    // about an eighth less than in RGBA32), and text surfaces come in it too.
    offscreen->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!offscreen->surface_) {
        return Error{std::string("An offscreen surface cannot be made: ") + SDL_GetError()};
    }
    offscreen->renderer_.reset(SDL_CreateSoftwareRenderer(offscreen->surface_.get()));
    if (!offscreen->renderer_) {
        return Error{std::string("The software renderer does not start: ") + SDL_GetError()};
    }
    offscreen->drawer_ = std::make_unique<SdlDrawer>(offscreen->renderer_.get(), pictureBudget);
    return offscreen;
}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Draw(const DrawList& list) {
    drawer_->Draw(list, surface_->w, surface_->h);
    // SDL may queue drawing until a flush or a present, and nothing is presented here; without
    // this the surface could lack part of the frame.
    SDL_RenderFlush(renderer_.get());
}

Vector2 OffscreenRenderer::OutputSize() const {
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

OffscreenRenderer::Pixel OffscreenRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        // Outside the surface the answer is all zeros, the same as a fully transparent black
        // pixel.
        return {};
    }
    // Rows are `pitch` bytes apart, which can be more than width * 4. Each pixel takes 4 bytes in
    // the 32-bit format chosen in Create.
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Pixel pixel;
    SDL_GetRGBA(value, surface_->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
    return pixel;
}

Result<void> OffscreenRenderer::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(surface_.get(), file.c_str()) != 0) {
        return Error{"The picture cannot be written to \"" + file.string() + "\": " + IMG_GetError()};
    }
    return {};
}

std::int64_t OffscreenRenderer::TextRasterisations() const {
    return drawer_->TextRasterisations();
}

std::int64_t OffscreenRenderer::PictureRasterisations() const {
    return drawer_->PictureRasterisations();
}

const PictureCache& OffscreenRenderer::Pictures() const {
    return drawer_->Pictures();
}

}  // namespace Engine
