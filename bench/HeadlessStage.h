#pragma once

#include <utility>

#include "engine/app/DataFolder.h"
#include "engine/app/Runtime.h"
#include "engine/app/Settings.h"
#include "engine/base/Log.h"
#include "engine/save/RealFileSystem.h"
#include "engine/time/ManualClock.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/Stage.h"
#include "tests/support/TempDirectory.h"

namespace Bench {

// The scene controller on its real stage in a headless runtime on the manual clock, in a session of its own
// and with the console quiet, as the tests run it: a benchmark steps the frames itself.
class HeadlessStage {
public:
    explicit HeadlessStage(Testing::Stage::Options options = {})
        : runtime_({.clock = &clock_, .dataFolder = &data_, .settings = &settings_}),
          stage_(runtime_, data_, std::move(options)) {
        Engine::Log::SetConsole(Engine::Log::Console::Off);
    }

    Engine::Runtime& Runtime() { return runtime_; }
    Testing::Stage& Stage() { return stage_; }
    Game::NewMainViewController& Controller() { return *stage_.controller; }
    // The scaled time at which the next frame runs.
    double NextFrameTime() const { return runtime_.Time().time + clock_.Step() * runtime_.Time().timeScale; }

private:
    Testing::ScopedSession session_;
    Engine::ManualClock clock_;
    Testing::TempDirectory dataFolder_;
    Engine::RealFileSystem files_;
    Engine::DataFolder data_{dataFolder_.Path().string(), files_};
    Engine::Settings settings_;
    Engine::Runtime runtime_;
    Testing::Stage stage_;
};

}  // namespace Bench
