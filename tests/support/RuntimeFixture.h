#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/DataFolder.h"
#include "engine/app/Runtime.h"
#include "engine/app/Settings.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/save/RealFileSystem.h"
#include "engine/time/ManualClock.h"
#include "tests/support/FailingPosixCalls.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/TempDirectory.h"

namespace Testing {

// A headless runtime on the manual clock (1/60 s a frame) in a session of its own, current while the test
// runs, with the log captured and the console quiet, a fresh data folder and empty settings. Frames are
// stepped by the test; nothing sleeps.
class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture();
    ~RuntimeFixture() override;

    Engine::Runtime& Runtime() { return *runtime_; }
    Engine::Scene& Build(const std::string& name, const std::function<void(Engine::Scene&)>& build) {
        return runtime_->BuildScene(name, build);
    }
    void Step(int frames = 1) { runtime_->RunFrames(frames); }
    void Advance(double seconds) { runtime_->RunSeconds(seconds); }
    // A press at `position` (canvas units) in one frame and its release in the next.
    void Tap(Engine::Vector2 position);
    // A press at `from`, moves of 20 canvas units a frame towards `to`, and the release there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to);
    // Quits the application and starts a new one, in a new session, over the same data folder, as a player
    // coming back would; the log capture follows.
    void QuitAndStartAgain();

    std::optional<ScopedSession> session_{std::in_place};
    Engine::ManualClock clock_;
    Engine::LogCapture log_{session_->Context()};
    TempDirectory dataFolder_;
    // The game saves at every transition; waiting for the disk each time would only slow the tests down.
    FailingPosixCalls calls_ = [] {
        FailingPosixCalls calls;
        calls.SkipDiskFlushes();
        return calls;
    }();
    Engine::RealFileSystem files_{calls_};
    Engine::DataFolder data_{dataFolder_.Path().string(), files_};
    Engine::Settings settings_;
    RecordingVibrator vibrator_;
    RecordingUrlOpener pages_;

private:
    void Start();
    std::unique_ptr<Engine::Runtime> runtime_;
};

}  // namespace Testing
