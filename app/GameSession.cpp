/*
 * Builds one game session and reports how it went. Create makes the object and has Open fill it in
 * a fixed order: data folder and log, settings, file access, runtime, then assets and scenes. A
 * step that fails ends the opening, except that a missing log file is only a warning. Boot then
 * loads the first scene, and the status methods look up the Bootstrap object in the runtime or ask
 * the save loader.
 */
#include "app/GameSession.h"

#include <system_error>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/SessionScope.h"
#include "engine/render/SdlPictureDecoder.h"
#include "game/boot/Bootstrap.h"
#include "game/persistence/SaveLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/story/StoryHotReload.h"

namespace App {

Engine::Result<std::unique_ptr<GameSession>> GameSession::Create(const SessionOptions& options) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<GameSession> session(new GameSession());
    // Declared after the session, so on a failure the scope ends before the session it refers to
    // is destroyed.
    Engine::SessionScope running(session->context_);
    if (auto opened = session->Open(options); !opened) {
        Engine::Log::Error(opened.ErrorMessage());
        return opened.Failure();
    }
    return session;
}

Engine::Result<void> GameSession::Open(const SessionOptions& options) {
    std::error_code error;
    // A folder that already exists is no error, and missing parents are made too.
    std::filesystem::create_directories(options.dataFolder, error);
    if (error) {
        return Engine::Error{"The data folder \"" + options.dataFolder.string() +
                             "\" cannot be created: " + error.message()};
    }
    // Play goes on without a log file; the console still gets every line.
    if (auto logFile = Engine::Log::SetFile((options.dataFolder / "narrative.log").string()); !logFile) {
        Engine::Log::Warning(logFile.ErrorMessage() + "; playing on without a log file");
    }

    std::filesystem::path settingsFile =
        options.settingsFile.empty() ? options.assetsFolder / "settings.json" : options.settingsFile;
    auto settings = Engine::Settings::Load(settingsFile);
    if (!settings) {
        return settings.Failure();
    }
    settings_ = std::move(settings).Value();
    // The option can only switch the setting on; when it is false, whatever the settings file says
    // stands.
    if (options.hotReload) {
        settings_.Set(std::string(Game::StoryHotReload::setting), "true");
    }
    Engine::FileSystem* files = &files_;
    if (options.filesWritten) {
        syncedFiles_ = std::make_unique<Engine::SyncedFileSystem>(files_, options.filesWritten);
        files = syncedFiles_.get();
    }
    dataFolder_ = std::make_unique<Engine::DataFolder>(options.dataFolder.string(), *files);
    // The runtime gets plain pointers to members of this session. It is declared last in the class
    // and so destroyed first, while they are all still there.
    runtime_ =
        std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{.clock = options.clock,
                                                                 .workerThreads = options.workerThreads,
                                                                 .dataFolder = dataFolder_.get(),
                                                                 .settings = &settings_,
                                                                 .urlOpener = options.urlOpener,
                                                                 .session = &context_});
    Engine::AssetCatalogue& assets = runtime_->Assets();
    if (auto opened = assets.Open(options.assetsFolder); !opened) {
        return opened.Failure();
    }
    assets.SetPictureDecoder(std::make_shared<Engine::SdlPictureDecoder>());
    Game::RegisterScenes(assets);
    return {};
}

GameSession::~GameSession() = default;

void GameSession::Boot() {
    (void)runtime_->LoadScene("Boot");
}

bool GameSession::BootFinished() const {
    // Without a Bootstrap object the answer is false here and in BootFailed, so "not finished"
    // does not mean "failed".
    auto* bootstrap = runtime_->FindObjectOfType<Game::Bootstrap>();
    return bootstrap != nullptr && bootstrap->Finished();
}

bool GameSession::BootFailed() const {
    auto* bootstrap = runtime_->FindObjectOfType<Game::Bootstrap>();
    return bootstrap != nullptr && bootstrap->Failed();
}

bool GameSession::SaveFailed() {
    // LatestSaveFailed is static and takes no session, so this one has to be current while it is
    // asked.
    Engine::SessionScope running(context_);
    return Game::SaveLoader::LatestSaveFailed();
}

int GameSession::ExitStatus() {
    // A failed boot outranks a failed save: when both happened the status is 1, not 3.
    if (BootFailed()) {
        return 1;
    }
    return SaveFailed() ? 3 : 0;
}

void GameSession::Quit() {
    runtime_->Quit();
}

}  // namespace App
