#include "engine/render/detail/SdlDrawer.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlFontEngine.h"
#include "engine/render/SdlPictureDecoder.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

// A text cache key that refers to its text instead of copying it: the cache is asked for every text of
// every frame. It compares with the stored keys element by element, as one tuple type, since comparing a
// tuple holding a std::string_view with one holding a std::string compiles with g++ but not with clang.
struct TextKeyView {
    int faceKey;
    int pixelSize;
    std::string_view text;
};

std::tuple<int, int, std::string_view> Viewed(const TextKeyView& key) {
    return {key.faceKey, key.pixelSize, key.text};
}

std::tuple<int, int, std::string_view> Viewed(const std::tuple<int, int, std::string>& key) {
    return {std::get<0>(key), std::get<1>(key), std::get<2>(key)};
}

bool operator<(const TextKeyView& left, const std::tuple<int, int, std::string>& right) {
    return Viewed(left) < Viewed(right);
}

bool operator<(const std::tuple<int, int, std::string>& left, const TextKeyView& right) {
    return Viewed(left) < Viewed(right);
}

// Text not drawn for this many frames gives its texture back.
constexpr std::int64_t unusedTextFrames = 120;
// A vector picture drawn this much larger than its rasterisation is rasterised again, sharper.
constexpr float vectorGrowth = 1.25f;
// ... and so is one drawn with its width to height changed by more than this share.
constexpr float aspectChange = 0.05f;
constexpr int largestTexture = 4096;

using SurfaceOwner = SdlOwner<SDL_Surface>;

// Textures are kept in the format every renderer prefers, so that each draw copies pixels as they are;
// pictures are decoded straight into it.
constexpr Uint32 textureFormat = SDL_PIXELFORMAT_ARGB8888;

// `surface` is in the texture format; `rasterised`: its pixels come from rasterising a vector picture to this
// size. A picture without see-through pixels (a background) is copied without blending, much the cheaper. A
// vector picture rasterised to a size of slightly other proportions leaves its last row and column partly
// covered: those do not count, and are made solid instead.
PictureCache::Texture Upload(SDL_Renderer* renderer, SDL_Surface& surface, bool rasterised) {
    SdlOwner<SDL_Texture> texture(
        SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_STATIC, surface.w, surface.h));
    if (!texture) {
        return {};
    }
    auto row = [&surface](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                         static_cast<std::ptrdiff_t>(y) * surface.pitch);
    };
    int edge = rasterised && surface.w > 2 && surface.h > 2 ? 1 : 0;
    bool opaque = true;
    for (int y = 0; y + edge < surface.h && opaque; ++y) {
        const Uint32* pixels = row(y);
        for (int x = 0; x + edge < surface.w && opaque; ++x) {
            opaque = (pixels[x] >> 24) == 0xFF;
        }
    }
    for (int y = 0; y < surface.h && opaque; ++y) {
        Uint32* pixels = row(y);
        for (int x = 0; x < surface.w; ++x) {
            pixels[x] |= 0xFF000000u;
        }
    }
    SDL_UpdateTexture(texture.get(), nullptr, surface.pixels, surface.pitch);
    return {.texture = std::move(texture), .width = surface.w, .height = surface.h, .opaque = opaque};
}

// A vector picture is rasterised again when drawn much larger (to stay sharp) or in another shape (a plate
// that fits its text): not for every small change of size, so that a zoom or a slide costs no rasterising.
bool NeedsRasterising(const PictureCache::Texture& upload, int drawnWidth, int drawnHeight) {
    auto width = static_cast<float>(upload.width);
    auto height = static_cast<float>(upload.height);
    auto drawnW = static_cast<float>(drawnWidth);
    auto drawnH = static_cast<float>(drawnHeight);
    bool larger = drawnW > width * vectorGrowth || drawnH > height * vectorGrowth;
    float aspect = width / std::max(height, 1.0f);
    float drawnAspect = drawnW / std::max(drawnH, 1.0f);
    bool reshaped = std::abs(drawnAspect - aspect) > aspect * aspectChange;
    return larger || reshaped;
}

// The picture's pixels at exactly width x height. The rasteriser keeps the picture's proportions, so it is
// asked for a size that covers the target and the result is stretched to fit once, here, instead of at
// every frame's draw.
SurfaceOwner RasteriseAt(const Picture& picture, int width, int height) {
    float scale = std::max(static_cast<float>(width) / static_cast<float>(std::max(picture.width, 1)),
                           static_cast<float>(height) / static_cast<float>(std::max(picture.height, 1)));
    // Rounded, not raised: a raster wider than the picture's own edge would leave a see-through last column.
    int coverWidth = std::clamp(static_cast<int>(std::lround(static_cast<float>(picture.width) * scale)), 1,
                                largestTexture);
    int coverHeight = std::clamp(static_cast<int>(std::lround(static_cast<float>(picture.height) * scale)), 1,
                                 largestTexture);
    auto raster = SdlPictureDecoder().Rasterise(picture.source, picture.name + ".svg", textureFormat,
                                                coverWidth, coverHeight);
    if (!raster) {
        Log::Error(raster.ErrorMessage());
        return nullptr;
    }
    SurfaceOwner cover = std::move(raster).Value();
    if (cover->w == width && cover->h == height) {
        return cover;
    }
    SurfaceOwner exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, textureFormat));
    if (!exact || SDL_SoftStretchLinear(cover.get(), nullptr, exact.get(), nullptr) != 0) {
        Log::Error(picture.name + " cannot be stretched to " + std::to_string(width) + " x " +
                   std::to_string(height) + ": " + SDL_GetError());
        return nullptr;
    }
    return exact;
}

// The pixels of a picture that is not a vector one: made in memory, or decoded from its file.
SurfaceOwner BitmapOf(const Picture& picture) {
    if (!picture.pixels.empty()) {
        SurfaceOwner wrapped(SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height, 32,
            picture.width * 4, SDL_PIXELFORMAT_RGBA32));
        return SurfaceOwner(wrapped ? SDL_ConvertSurfaceFormat(wrapped.get(), textureFormat, 0) : nullptr);
    }
    auto decoded = SdlPictureDecoder().Rasterise(picture.source, picture.name, textureFormat);
    if (!decoded) {
        Log::Error(decoded.ErrorMessage());
        return nullptr;
    }
    return std::move(decoded).Value();
}

// Pixel buffers are large and short-lived (a rasterisation, its conversion, a texture given back), and the
// allocator keeps their pages once they are freed: over a play-through that adds up to some ten megabytes of
// resident memory that nothing uses. Handing them back after each new texture costs far less than the
// rasterising that came before.
void GiveBackFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect ToSdl(const CanvasRect& screen) {
    return {screen.min.x, screen.min.y, screen.Width(), screen.Height()};
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::size_t pictureBudget)
    : renderer_(renderer), pictures_(pictureBudget) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

void SdlDrawer::Draw(const DrawList& list, int outputWidth, int outputHeight) {
    ++frame_;
    pictures_.BeginFrame(list);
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

SdlDrawer::PictureTextureUse SdlDrawer::PictureTexture(const Picture& picture, int drawnWidth,
                                                       int drawnHeight) {
    // A texture of this very size first (copied unscaled), else any that serves.
    const PictureCache::Texture* serves = pictures_.Find(picture, [&](const PictureCache::Texture& upload) {
        return std::abs(upload.width - drawnWidth) <= 1 && std::abs(upload.height - drawnHeight) <= 1;
    });
    if (serves == nullptr) {
        serves = pictures_.Find(picture, [&](const PictureCache::Texture& upload) {
            return !picture.IsVector() || !NeedsRasterising(upload, drawnWidth, drawnHeight);
        });
    }
    if (serves != nullptr) {
        return {serves->texture.get(), serves->opaque};
    }
    SurfaceOwner pixels;
    if (picture.IsVector()) {
        ++pictureRasterisations_;
        pixels = RasteriseAt(picture, std::clamp(drawnWidth, 1, largestTexture),
                             std::clamp(drawnHeight, 1, largestTexture));
    } else {
        pixels = BitmapOf(picture);
    }
    PictureCache::Texture upload;
    if (pixels) {
        upload = Upload(renderer_, *pixels, picture.IsVector());
    }
    if (!upload.texture) {
        return {};
    }
    const PictureCache::Texture& kept = pictures_.Add(picture, std::move(upload));
    GiveBackFreedPages();
    return {kept.texture.get(), kept.opaque};
}

void SdlDrawer::DrawPicture(const DrawCommand& command, const CanvasScaler& scaler) {
    CanvasRect screen = scaler.ToScreen(command.rect);
    // A filled picture shows its left part: the whole picture would have been this wide.
    float fullWidth = command.sourceFraction > 0 ? screen.Width() / command.sourceFraction : screen.Width();
    auto [texture, opaque] = PictureTexture(*command.picture, static_cast<int>(std::ceil(fullWidth)),
                                            static_cast<int>(std::ceil(screen.Height())));
    if (texture == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    SDL_Rect source{
        0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * command.sourceFraction))),
        height};
    const Color& color = command.color;
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    SDL_SetTextureBlendMode(texture,
                            opaque && Channel(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect target = ToSdl(screen);
    // A texture made for this size is copied pixel for pixel: whole pixels, no scaling, which is both sharper
    // and far cheaper for the software renderer than a scaled copy.
    if (std::abs(target.w - static_cast<float>(source.w)) <= 1 &&
        std::abs(target.h - static_cast<float>(source.h)) <= 1) {
        SDL_Rect exact{static_cast<int>(std::lround(target.x)), static_cast<int>(std::lround(target.y)),
                       source.w, source.h};
        SDL_RenderCopy(renderer_, texture, &source, &exact);
        return;
    }
    SDL_RenderCopyF(renderer_, texture, &source, &target);
}

void SdlDrawer::DrawText(const DrawCommand& command, const CanvasScaler& scaler) {
    int pixelSize = std::max(1, static_cast<int>(std::lround(command.fontSize * scaler.Scale())));
    int faceKey = (command.face.bold ? 1 : 0) + (command.face.italic ? 2 : 0);
    auto found = text_.find(TextKeyView{faceKey, pixelSize, command.text});
    if (found == text_.end()) {
        TextTexture entry;
        SurfaceOwner surface = SdlFontEngine::Shared().Render(command.text, command.face, pixelSize);
        ++textRasterisations_;
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            }
        }
        found = text_.emplace(TextKey{faceKey, pixelSize, std::string(command.text)}, std::move(entry)).first;
    }
    TextTexture& entry = found->second;
    entry.lastFrame = frame_;
    if (!entry.texture) {
        return;
    }
    const Color& color = command.color;
    SDL_SetTextureColorMod(entry.texture.get(), Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(entry.texture.get(), Channel(color.a));
    Vector2 topLeft = scaler.ToScreen(Vector2{command.rect.min.x, command.rect.max.y});
    SDL_FRect target{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(entry.width),
                     static_cast<float>(entry.height)};
    SDL_RenderCopyF(renderer_, entry.texture.get(), nullptr, &target);
}

void SdlDrawer::ForgetUnusedText() {
    std::erase_if(text_,
                  [this](const auto& item) { return frame_ - item.second.lastFrame > unusedTextFrames; });
}

}  // namespace Engine
