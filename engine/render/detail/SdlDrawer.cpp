#include "engine/render/detail/SdlDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/assets/Picture.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlFontEngine.h"
#include "engine/render/SdlPictureDecoder.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

// Text not drawn for this many frames gives its texture back.
constexpr std::int64_t unusedTextFrames = 120;
// A vector picture drawn this much larger than its rasterisation is rasterised again, sharper.
constexpr float vectorGrowth = 1.25f;
constexpr int largestTexture = 4096;

// A picture's upload, kept in the picture's renderer slot. The SDL renderer frees its textures when it goes,
// so the upload frees its own only while its drawer is alive.
struct PictureUpload {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    const SDL_Renderer* renderer = nullptr;
    std::weak_ptr<char> drawer;

    ~PictureUpload() {
        if (texture != nullptr && !drawer.expired()) {
            SDL_DestroyTexture(texture);
        }
    }
};

SDL_Texture* Upload(SDL_Renderer* renderer, const std::uint8_t* pixels, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_FRect ToSdl(const CanvasRect& screen) {
    return {screen.min.x, screen.min.y, screen.Width(), screen.Height()};
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), alive_(std::make_shared<char>()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SdlDrawer::~SdlDrawer() {
    for (auto& [key, entry] : text_) {
        SDL_DestroyTexture(entry.texture);
    }
}

void SdlDrawer::Draw(const DrawList& list, int outputWidth, int outputHeight) {
    ++frame_;
    CanvasScaler scaler(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& command : list.Commands()) {
        SetClip(command.clip, scaler);
        switch (command.kind) {
            case DrawCommand::Kind::Rectangle:
                DrawRectangle(command, scaler);
                break;
            case DrawCommand::Kind::Picture:
                DrawPicture(command, scaler);
                break;
            case DrawCommand::Kind::Text:
                DrawText(command, scaler);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    ForgetUnusedText();
}

void SdlDrawer::SetClip(const CanvasRect& clip, const CanvasScaler& scaler) {
    bool unclipped = clip == UiTree::Unclipped();
    if (unclipped && !clipped_) {
        return;
    }
    if (!unclipped && clipped_ && clip == clip_) {
        return;
    }
    clipped_ = !unclipped;
    clip_ = clip;
    if (unclipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    CanvasRect screen = scaler.ToScreen(clip);
    SDL_Rect pixels{static_cast<int>(std::floor(screen.min.x)), static_cast<int>(std::floor(screen.min.y)),
                    std::max(0, static_cast<int>(std::ceil(screen.max.x) - std::floor(screen.min.x))),
                    std::max(0, static_cast<int>(std::ceil(screen.max.y) - std::floor(screen.min.y)))};
    SDL_RenderSetClipRect(renderer_, &pixels);
}

void SdlDrawer::DrawRectangle(const DrawCommand& command, const CanvasScaler& scaler) {
    SDL_FRect rect = ToSdl(scaler.ToScreen(command.rect));
    const Color& color = command.color;
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRectF(renderer_, &rect);
}

SDL_Texture* SdlDrawer::PictureTexture(const Picture& picture, int drawnWidth, int drawnHeight) {
    auto* upload = static_cast<PictureUpload*>(picture.rendererCache.get());
    bool ours = upload != nullptr && upload->renderer == renderer_ && !upload->drawer.expired() &&
                upload->drawer.lock() == alive_;
    bool sharper = picture.IsVector() && ours &&
                   (static_cast<float>(drawnWidth) > static_cast<float>(upload->width) * vectorGrowth ||
                    static_cast<float>(drawnHeight) > static_cast<float>(upload->height) * vectorGrowth);
    if (ours && !sharper) {
        return upload->texture;
    }
    auto fresh = std::make_shared<PictureUpload>();
    fresh->renderer = renderer_;
    fresh->drawer = alive_;
    if (picture.IsVector()) {
        // Rasterised at the size it is drawn, so that it is sharp on any screen.
        int width = std::clamp(drawnWidth, 1, largestTexture);
        int height = std::clamp(drawnHeight, 1, largestTexture);
        auto raster = SdlPictureDecoder().Decode(picture.vectorSource, picture.name + ".svg", width, height);
        if (raster) {
            const Picture& pixels = raster.Value();
            fresh->texture = Upload(renderer_, pixels.pixels.data(), pixels.width, pixels.height);
            fresh->width = pixels.width;
            fresh->height = pixels.height;
        } else {
            Log::Error(raster.ErrorMessage());
        }
    }
    if (fresh->texture == nullptr && !picture.pixels.empty()) {
        fresh->texture = Upload(renderer_, picture.pixels.data(), picture.width, picture.height);
        fresh->width = picture.width;
        fresh->height = picture.height;
    }
    picture.rendererCache = fresh;
    return fresh->texture;
}

void SdlDrawer::DrawPicture(const DrawCommand& command, const CanvasScaler& scaler) {
    CanvasRect screen = scaler.ToScreen(command.rect);
    // A filled picture shows its left part: the whole picture would have been this wide.
    float fullWidth = command.sourceFraction > 0 ? screen.Width() / command.sourceFraction : screen.Width();
    SDL_Texture* texture = PictureTexture(*command.picture, static_cast<int>(std::ceil(fullWidth)),
                                          static_cast<int>(std::ceil(screen.Height())));
    if (texture == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * command.sourceFraction))),
                    height};
    const Color& color = command.color;
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    SDL_FRect target = ToSdl(screen);
    SDL_RenderCopyF(renderer_, texture, &source, &target);
}

void SdlDrawer::DrawText(const DrawCommand& command, const CanvasScaler& scaler) {
    int pixelSize = std::max(1, static_cast<int>(std::lround(command.fontSize * scaler.Scale())));
    int faceKey = (command.face.bold ? 1 : 0) + (command.face.italic ? 2 : 0);
    auto found = text_.find(std::make_tuple(faceKey, pixelSize, command.text));
    if (found == text_.end()) {
        TextTexture entry;
        SDL_Surface* surface = SdlFontEngine::Shared().Render(command.text, command.face, pixelSize);
        ++textRasterisations_;
        if (surface != nullptr) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture != nullptr) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        }
        found = text_.emplace(TextKey{faceKey, pixelSize, std::string(command.text)}, entry).first;
    }
    TextTexture& entry = found->second;
    entry.lastFrame = frame_;
    if (entry.texture == nullptr) {
        return;
    }
    const Color& color = command.color;
    SDL_SetTextureColorMod(entry.texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(entry.texture, Channel(color.a));
    Vector2 topLeft = scaler.ToScreen(Vector2{command.rect.min.x, command.rect.max.y});
    SDL_FRect target{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(entry.width),
                     static_cast<float>(entry.height)};
    SDL_RenderCopyF(renderer_, entry.texture, nullptr, &target);
}

void SdlDrawer::ForgetUnusedText() {
    std::erase_if(text_, [this](auto& item) {
        if (frame_ - item.second.lastFrame <= unusedTextFrames) {
            return false;
        }
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace Engine
