#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/base/Result.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDeleter.h"

namespace Engine {

class SdlDrawer;

// Draws with SDL's software renderer into a surface in memory: no display, no window, the same pixels on
// every machine. For screenshots, tests and benchmarks.
class OffscreenRenderer final : public Renderer {
public:
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
    };

    // `pictureBudget`: the bytes its picture cache may hold (see PictureCache).
    static Result<std::unique_ptr<OffscreenRenderer>> Create(
        int width, int height, std::size_t pictureBudget = PictureCache::defaultBudget);
    ~OffscreenRenderer() override;

    void Draw(const DrawList& list) override;
    Vector2 OutputSize() const override;

    // Of the last frame drawn; x right and y down from the top-left pixel.
    Pixel PixelAt(int x, int y) const;
    Result<void> SavePng(const std::filesystem::path& file) const;
    std::int64_t TextRasterisations() const;
    std::int64_t PictureRasterisations() const;
    const PictureCache& Pictures() const;

private:
    OffscreenRenderer() = default;

    // In this order, so that each goes before what it draws into.
    SdlOwner<SDL_Surface> surface_;
    SdlOwner<SDL_Renderer> renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace Engine
