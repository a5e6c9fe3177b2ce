/*
 * Builds the runtime over the fixture's own clock, data folder, settings and recording services,
 * and turns gestures into pointer calls with a frame stepped after each. The runtime is given
 * pointers to those members and to the session's context, so they must outlive it.
 */
#include "tests/support/RuntimeFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/input/PointerInput.h"

namespace Testing {

RuntimeFixture::RuntimeFixture() {
    Engine::Log::SetConsole(Engine::Log::Console::Off);
    Start();
}

void RuntimeFixture::Start() {
    runtime_ = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{.clock = &clock_,
                                                                        .dataFolder = &data_,
                                                                        .settings = &settings_,
                                                                        .vibrator = &vibrator_,
                                                                        .urlOpener = &pages_,
                                                                        .session = &session_->Context()});
}

// The runtime goes before the session it was given, and the log capture moves to the new context
// before Start, so that lines logged while the new runtime starts are caught too.
void RuntimeFixture::QuitAndStartAgain() {
    runtime_->Quit();
    runtime_.reset();
    session_.reset();
    session_.emplace();
    log_.CaptureFrom(session_->Context());
    Start();
}

RuntimeFixture::~RuntimeFixture() = default;

void RuntimeFixture::Tap(Engine::Vector2 position) {
    runtime_->Pointer().Press(position);
    Step();
    runtime_->Pointer().Release(position);
    Step();
}

void RuntimeFixture::Drag(Engine::Vector2 from, Engine::Vector2 to) {
    Engine::PointerInput& pointer = runtime_->Pointer();
    pointer.Press(from);
    Step();
    Engine::Vector2 delta = to - from;
    // A drag of (100, 50) takes 100 / 20 = 5 moves of (20, 10); one of 50 units takes 2 moves of
    // 25. The minimum of one step keeps the division below from being by zero.
    int steps = std::max(1, static_cast<int>(std::max(std::abs(delta.x), std::abs(delta.y)) / 20));
    for (int i = 1; i <= steps; ++i) {
        pointer.Move(from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    pointer.Release(to);
    Step();
}

}  // namespace Testing
