#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/app/DataFolder.h"
#include "engine/app/Runtime.h"
#include "engine/app/Settings.h"
#include "engine/base/Result.h"
#include "engine/base/SessionContext.h"
#include "engine/save/RealFileSystem.h"
#include "engine/save/SyncedFileSystem.h"
#include "engine/services/UrlOpener.h"

namespace App {

struct SessionOptions {
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;
    std::filesystem::path settingsFile;  // empty: settings.json in the assets folder
    Engine::Clock* clock = nullptr;
    int workerThreads = 0;
    // None: addresses are only logged, as suits runs without a player.
    Engine::UrlOpener* urlOpener = nullptr;
    // The story file is watched and read again when it changes (the window, for story writers).
    bool hotReload = false;
    // Runs after each file the game writes in its data folder has landed (the browser persists it then).
    std::function<void()> filesWritten = {};
};

// One run of the game: settings, data folder, log file, runtime, content and scenes, from the boot scene on.
// Every front end (headless run, console, window) drives one. The session owns its context (saved data,
// single instances, log, fonts), so sessions in one process share nothing; its runtime makes it current
// for each frame, and whoever drives the session between frames makes it current with a SessionScope.
class GameSession {
public:
    // A failure is also logged, to the session's log file when it got that far.
    static Engine::Result<std::unique_ptr<GameSession>> Create(const SessionOptions& options);
    ~GameSession();

    Engine::SessionContext& Context() { return context_; }
    Engine::Runtime& Runtime() { return *runtime_; }
    // Opens the boot scene; the boot sequence starts with the next frame.
    void Boot();
    bool BootFinished() const;
    bool BootFailed() const;
    // Whether the latest write of the saved game failed, such as the one at quit.
    bool SaveFailed();
    // What the program exits with once play is over: 1 when the boot stopped, 3 when progress could not be
    // saved, else 0.
    int ExitStatus();
    // The application quits: every component hears it (progress is saved) before the runtime ends.
    void Quit();

private:
    GameSession() = default;
    Engine::Result<void> Open(const SessionOptions& options);

    // First, so that it goes last: everything below may reach it while it goes.
    Engine::SessionContext context_;
    Engine::Settings settings_;
    Engine::RealFileSystem files_;
    std::unique_ptr<Engine::SyncedFileSystem> syncedFiles_;
    std::unique_ptr<Engine::DataFolder> dataFolder_;
    std::unique_ptr<Engine::Runtime> runtime_;
};

}  // namespace App
