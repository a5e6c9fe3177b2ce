/*
 * Loads a Lottie document through rlottie and draws its frames as straight RGBA pictures. Parse
 * checks the loaded animation before constructing the object, and the constructor copies its size,
 * frame rate and frame count into plain fields. RenderFrame then draws into a temporary
 * premultiplied buffer and converts that pixel by pixel. The library's type stays inside Player,
 * which is defined here and only declared in the header.
 */
#include "engine/assets/VectorAnimation.h"

#include <rlottie.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

struct VectorAnimation::Player {
    std::unique_ptr<rlottie::Animation> animation;
};

VectorAnimation::VectorAnimation(std::string name, std::unique_ptr<Player> player)
    : name_(std::move(name)), player_(std::move(player)) {
    std::size_t width = 0;
    std::size_t height = 0;
    player_->animation->size(width, height);
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    frameRate_ = player_->animation->frameRate();
    frameCount_ = static_cast<int>(player_->animation->totalFrame());
}

// Defined here because deleting the unique_ptr needs the complete Player type, which the header
// lacks.
VectorAnimation::~VectorAnimation() = default;

Result<std::shared_ptr<VectorAnimation>> VectorAnimation::Parse(const std::string& json,
                                                                std::string_view name) {
    // Not cached by the library: the catalogue keeps one animation per key already, and a library-wide
    // cache would be state shared between sessions.
    auto animation = rlottie::Animation::loadFromData(json, std::string(name), "", false);
    // Rejecting zero frames and a rate of zero or less here means a constructed animation has
    // something to draw and a rate that Duration can divide by.
    if (!animation || animation->totalFrame() == 0 || animation->frameRate() <= 0) {
        return Error::Corrupt(std::string(name) + " is not a vector animation");
    }
    auto player = std::make_unique<Player>();
    player->animation = std::move(animation);
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<VectorAnimation>(new VectorAnimation(std::string(name), std::move(player)));
}

Picture VectorAnimation::RenderFrame(int frame, int width, int height) const {
    Picture picture;
    picture.name = name_;
    // A width or height below 1 becomes 1, so the returned picture can be larger than asked.
    picture.width = std::max(width, 1);
    picture.height = std::max(height, 1);
    const auto pixelCount =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // The rasteriser writes premultiplied ARGB, one 32-bit word a pixel.
    std::vector<std::uint32_t> argb(pixelCount, 0);
    // The last argument is the length of a row in bytes: 100 pixels make 400.
    rlottie::Surface surface(argb.data(), static_cast<std::size_t>(picture.width),
                             static_cast<std::size_t>(picture.height),
                             static_cast<std::size_t>(picture.width) * 4);
    // With 60 frames, -5 draws frame 0 and 99 draws frame 59. The inner max keeps the upper bound
    // from dropping below 0, which clamp does not allow.
    player_->animation->renderSync(
        static_cast<std::size_t>(std::clamp(frame, 0, std::max(frameCount_ - 1, 0))), surface);
    picture.pixels.resize(pixelCount * 4);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const std::uint32_t word = argb[i];
        const auto alpha = static_cast<std::uint8_t>(word >> 24);
        auto straight = [alpha](std::uint32_t premultiplied) {
            // Undoes the multiplication by alpha, rounding to nearest: 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 would divide by zero, and the cap keeps a channel
            // larger than its alpha from wrapping past 255.
            return alpha == 0 ? std::uint8_t{0}
                              : static_cast<std::uint8_t>(
                                    std::min<std::uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha));
        };
        std::uint8_t* out = picture.pixels.data() + i * 4;
        out[0] = straight((word >> 16) & 0xFF);
        out[1] = straight((word >> 8) & 0xFF);
        out[2] = straight(word & 0xFF);
        out[3] = alpha;
    }
    return picture;
}

}  // namespace Engine
