#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Picture.h"
#include "engine/base/Result.h"

namespace Engine {

// A vector animation of the asset catalogue (a Lottie JSON document): parsed once, then drawn frame by frame
// into pictures of any size. Parsing is safe on a worker; drawing frames belongs to the main thread, since
// the animation keeps its rasteriser's state between frames.
class VectorAnimation {
public:
    // Corrupt when `json` is not an animation; the message names `name`.
    static Result<std::shared_ptr<VectorAnimation>> Parse(const std::string& json, std::string_view name);
    ~VectorAnimation();
    VectorAnimation(const VectorAnimation&) = delete;
    VectorAnimation& operator=(const VectorAnimation&) = delete;

    const std::string& Name() const { return name_; }
    // The natural size in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    double FrameRate() const { return frameRate_; }  // frames per second
    int FrameCount() const { return frameCount_; }
    // Seconds from the first frame to the end of the last.
    double Duration() const { return frameRate_ > 0 ? frameCount_ / frameRate_ : 0; }

    // Frame `frame` (clamped to the animation's frames) drawn to fill width x height, keeping its
    // proportions: straight (not premultiplied) RGBA, like every decoded picture.
    Picture RenderFrame(int frame, int width, int height) const;

private:
    struct Player;
    VectorAnimation(std::string name, std::unique_ptr<Player> player);

    std::string name_;
    std::unique_ptr<Player> player_;
    int width_ = 0;
    int height_ = 0;
    double frameRate_ = 0;
    int frameCount_ = 0;
};

}  // namespace Engine
