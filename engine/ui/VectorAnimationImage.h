#pragma once

#include <memory>

#include "engine/assets/VectorAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Engine {

// The vector-animation player: draws an animation into the image on its own object, at the size of the
// rectangle in the screen's pixels. The image is hidden except while the animation plays; each Play() runs it
// once from the first frame at the animation's own frame rate, in scaled time (a time scale of 0 holds it).
class VectorAnimationImage : public Component {
public:
    // Set in the scene, or once its load completes; nothing plays without it.
    std::shared_ptr<const VectorAnimation> animation;

    // Starts again from the first frame when it is already playing.
    void Play();
    bool IsPlaying() const { return playing_; }

protected:
    void Awake() override;
    void Update(const FrameTime& time) override;

private:
    void Show(int frame);
    void Hide();

    Ref<Image> image_;
    bool playing_ = false;
    double startTime_ = 0;  // scaled seconds
    // What the image shows, so that a frame is drawn only when it changes.
    int shownFrame_ = -1;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
};

}  // namespace Engine
