#include "tests/support/RuntimeFixture.h"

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

}  // namespace Testing
