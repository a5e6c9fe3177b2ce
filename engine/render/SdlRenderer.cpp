/*
 * Sets up an SDL renderer for a window and passes draw lists on to a drawer that works through it.
 * Creation falls back from hardware to software before giving up. A frame is drawn, may then be
 * saved as a PNG, and is presented last.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/render/detail/SdlDrawer.h"

namespace Engine {

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::Create(SDL_Window* window,
                                                         const SdlRendererOptions& options) {
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<SdlRenderer> sdl(new SdlRenderer());
    if (options.software) {
        // Without this SDL would still bring a GPU driver in to show the software renderer's pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl->renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    } else {
        sdl->renderer_.reset(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    // Only a failed hardware attempt gets a second try; when software was asked for, it has
    // already been tried.
    if (!sdl->renderer_ && !options.software) {
        Log::Info("No hardware renderer ({}); drawing in software", SDL_GetError());
        sdl->renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!sdl->renderer_) {
        return Error{std::string("The window cannot be drawn into: ") + SDL_GetError()};
    }
    // The drawer keeps the bare renderer pointer, so it is made only once a renderer is certain to
    // exist.
    sdl->drawer_ = std::make_unique<SdlDrawer>(sdl->renderer_.get(), options.pictureBudget);
    return sdl;
}

// Defined here, where SdlDrawer is a complete type; the header only declares it, and
// std::unique_ptr needs the full type to delete it.
SdlRenderer::~SdlRenderer() = default;

Vector2 SdlRenderer::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::Draw(const DrawList& list) {
    // Asked anew for each frame, so a resized window is drawn at its new size.
    Vector2 size = OutputSize();
    drawer_->Draw(list, static_cast<int>(size.x), static_cast<int>(size.y));
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_.get());
}

Result<void> SdlRenderer::SavePng(const std::filesystem::path& file) const {
    Vector2 size = OutputSize();
    int width = static_cast<int>(size.x);
    int height = static_cast<int>(size.y);
    SdlOwner<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // Surface and read use the same pixel format, so the rows land in place without conversion.
    if (!surface || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                         surface->pitch) != 0) {
        return Error{std::string("The window's pixels cannot be read: ") + SDL_GetError()};
    }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        return Error{"The picture cannot be written to \"" + file.string() + "\": " + IMG_GetError()};
    }
    return {};
}

std::int64_t SdlRenderer::TextRasterisations() const {
    return drawer_->TextRasterisations();
}

}  // namespace Engine
