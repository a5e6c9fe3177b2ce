#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Image.h"
#include "game/presentation/AnimationControllerBase.h"

namespace Game {

// A frame-by-frame animation on the image of its own object. The image is hidden except while the frames play;
// they play once, each for 1 / (_baseFrameRate x _speed) seconds.
class AnimationController : public AnimationControllerBase {
public:
    // Set in the scene.
    std::vector<std::shared_ptr<const Engine::Picture>> _frames;
    float _speed = 1;
    float _baseFrameRate = 25;  // frames per second at speed 1

    // Plays the frames from the first, cutting short a run still under way. Does nothing without an image on
    // the object or without frames.
    void Play() override;

protected:
    void Awake() override;

private:
    Engine::Task<> PlayFrames();

    Engine::Ref<Engine::Image> _image;
    Engine::SequenceHandle playing_;
};

}  // namespace Game
