#include "engine/ui/VectorAnimationImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/RuntimeContext.h"
#include "engine/sequence/Scheduler.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace Engine {
namespace {

// Large enough for any rectangle of the canvas on a high-density screen.
constexpr int largestFrame = 2048;

int PixelsOf(float canvasUnits, float scale) {
    return std::clamp(static_cast<int>(std::lround(canvasUnits * scale)), 1, largestFrame);
}

}  // namespace

void VectorAnimationImage::Awake() {
    image_ = GetObject().GetComponent<Image>();
    Hide();
}

void VectorAnimationImage::Play() {
    if (!image_ || !animation) {
        return;
    }
    playing_ = true;
    // Frames count from the time of this frame, so a Play() called anywhere in a frame starts the same.
    startTime_ = Context().Sequences().Now();
    shownFrame_ = -1;
    image_->enabled = true;
    Show(0);
}

void VectorAnimationImage::Update(const FrameTime& time) {
    if (!playing_) {
        return;
    }
    if (!image_ || !animation) {
        Hide();
        return;
    }
    // A hair of tolerance, so that a frame due exactly at a frame boundary is not shown one frame late.
    const double frames = (time.time - startTime_) * animation->FrameRate() + 1e-6;
    const auto frame = static_cast<int>(std::floor(frames));
    if (frame >= animation->FrameCount()) {
        Hide();
        return;
    }
    Show(frame);
    Context().WakeWithin(0);
}

void VectorAnimationImage::Show(int frame) {
    const Vector2 size = Rect().Size();
    const float scale = CanvasScaler(Screen::Size().x, Screen::Size().y).Scale();
    const int width = PixelsOf(size.x, scale);
    const int height = PixelsOf(size.y, scale);
    if (frame == shownFrame_ && width == shownWidth_ && height == shownHeight_) {
        return;
    }
    image_->sprite = std::make_shared<const Picture>(animation->RenderFrame(frame, width, height));
    shownFrame_ = frame;
    shownWidth_ = width;
    shownHeight_ = height;
}

void VectorAnimationImage::Hide() {
    playing_ = false;
    shownFrame_ = -1;
    if (image_) {
        image_->enabled = false;
        // The last frame's pixels are not kept while nothing shows them.
        image_->sprite = nullptr;
    }
}

}  // namespace Engine
