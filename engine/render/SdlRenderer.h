#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/base/Result.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDeleter.h"
#include "engine/render/SdlRendererOptions.h"

namespace Engine {

class SdlDrawer;

// Draws into a window: the hardware renderer where there is one (unless the options ask for software), SDL's
// software renderer otherwise. Pictures
// and text are rasterised at the output's real pixel size.
class SdlRenderer final : public Renderer {
public:
    // The window must outlive the renderer.
    static Result<std::unique_ptr<SdlRenderer>> Create(SDL_Window* window,
                                                       const SdlRendererOptions& options = {});
    ~SdlRenderer() override;

    void Draw(const DrawList& list) override;
    Vector2 OutputSize() const override;
    void Present();
    // What the last Draw put on screen, before Present.
    Result<void> SavePng(const std::filesystem::path& file) const;
    std::int64_t TextRasterisations() const;

private:
    SdlRenderer() = default;

    // Before the drawer, so that the drawer's textures go first.
    SdlOwner<SDL_Renderer> renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace Engine
