#pragma once

#include <filesystem>
#include <memory>

#include "engine/app/DataFolder.h"
#include "engine/app/Runtime.h"
#include "engine/app/Settings.h"
#include "engine/base/Result.h"
#include "engine/save/RealFileSystem.h"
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
};

// One run of the game: settings, data folder, log file, runtime, content and scenes, from the boot scene on.
// Every front end (headless run, console, window) drives one.
class GameSession {
public:
    static Engine::Result<std::unique_ptr<GameSession>> Create(const SessionOptions& options);
    ~GameSession();

    Engine::Runtime& Runtime() { return *runtime_; }
    // Opens the boot scene; the boot sequence starts with the next frame.
    void Boot();
    bool BootFinished() const;
    bool BootFailed() const;
    // The application quits: every component hears it (progress is saved) before the runtime ends.
    void Quit();

private:
    GameSession() = default;

    Engine::Settings settings_;
    Engine::RealFileSystem files_;
    std::unique_ptr<Engine::DataFolder> dataFolder_;
    std::unique_ptr<Engine::Runtime> runtime_;
};

}  // namespace App
