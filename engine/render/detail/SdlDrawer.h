#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/PictureCache.h"
#include "engine/render/SdlDeleter.h"
#include "engine/ui/CanvasRect.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {

class DrawList;
struct DrawCommand;
class Picture;

// Draws draw lists with one SDL renderer; shared by the window's renderer and the offscreen one. Pictures are
// decoded and uploaded when drawn and kept in a picture cache of `pictureBudget` bytes; a vector picture is
// rasterised at exactly the size it is drawn, and again only when it is drawn much larger or in another
// shape, so most draws copy pixels without scaling them. Each text span is rasterised once and kept while it
// stays on screen.
class SdlDrawer {
public:
    SdlDrawer(SDL_Renderer* renderer, std::size_t pictureBudget);
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    void Draw(const DrawList& list, int outputWidth, int outputHeight);
    // How many text spans have been rasterised since the drawer began.
    std::int64_t TextRasterisations() const { return textRasterisations_; }
    // How many times a vector picture has been rasterised for drawing since the drawer began.
    std::int64_t PictureRasterisations() const { return pictureRasterisations_; }
    const PictureCache& Pictures() const { return pictures_; }

private:
    struct TextTexture {
        SdlOwner<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        std::int64_t lastFrame = 0;
    };
    using TextKey = std::tuple<int, int, std::string>;

    void DrawPicture(const DrawCommand& command, const CanvasScaler& scaler);
    void DrawText(const DrawCommand& command, const CanvasScaler& scaler);
    void DrawRectangle(const DrawCommand& command, const CanvasScaler& scaler);
    void SetClip(const CanvasRect& clip, const CanvasScaler& scaler);
    struct PictureTextureUse {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // copied without blending while drawn at full opacity
    };
    PictureTextureUse PictureTexture(const Picture& picture, int drawnWidth, int drawnHeight);
    void ForgetUnusedText();

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    std::map<TextKey, TextTexture, std::less<>> text_;
    std::int64_t frame_ = 0;
    std::int64_t textRasterisations_ = 0;
    std::int64_t pictureRasterisations_ = 0;
    CanvasRect clip_;
    bool clipped_ = false;
};

}  // namespace Engine
