#include "game/presentation/AnimationController.h"

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/sequence/WaitForSeconds.h"

namespace Game {

void AnimationController::Awake() {
    _image = GetObject().GetComponent<Engine::Image>();
    if (_image) {
        _image->enabled = false;
    }
}

void AnimationController::Play() {
    if (!_image || _frames.empty()) {
        return;
    }
    playing_.Stop();
    playing_ = StartCoroutine(PlayFrames());
}

Engine::Task<> AnimationController::PlayFrames() {
    Engine::Scheduler& scheduler = Context().Sequences();
    const double frameSeconds = 1.0 / (static_cast<double>(_baseFrameRate) * static_cast<double>(_speed));
    const double start = scheduler.Now();
    _image->enabled = true;
    // Each frame is due at a fixed offset from the start rather than one frame time after the previous
    // resume, so rounding to the display's frames never adds up: ten frames at 0.04 s end at 0.4 s.
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        _image->sprite = _frames[i];
        double due = start + static_cast<double>(i + 1) * frameSeconds;
        co_await Engine::WaitForSeconds{due - scheduler.Now()};
    }
    _image->enabled = false;
}

}  // namespace Game
