#include "app/GameSession.h"

#include <system_error>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/render/SdlPictureDecoder.h"
#include "game/boot/Bootstrap.h"
#include "game/scenes/GameScenes.h"

namespace App {

Engine::Result<std::unique_ptr<GameSession>> GameSession::Create(const SessionOptions& options) {
    std::unique_ptr<GameSession> session(new GameSession());
    std::error_code error;
    std::filesystem::create_directories(options.dataFolder, error);
    if (error) {
        return Engine::Error{"The data folder \"" + options.dataFolder.string() +
                             "\" cannot be created: " + error.message()};
    }
    Engine::Log::SetFile((options.dataFolder / "narrative.log").string());

    std::filesystem::path settingsFile =
        options.settingsFile.empty() ? options.assetsFolder / "settings.json" : options.settingsFile;
    auto settings = Engine::Settings::Load(settingsFile);
    if (!settings) {
        return Engine::Error{settings.ErrorMessage()};
    }
    session->settings_ = std::move(settings).Value();
    session->dataFolder_ = std::make_unique<Engine::DataFolder>(options.dataFolder.string(), session->files_);
    session->runtime_ =
        std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{.clock = options.clock,
                                                                 .workerThreads = options.workerThreads,
                                                                 .dataFolder = session->dataFolder_.get(),
                                                                 .settings = &session->settings_,
                                                                 .urlOpener = options.urlOpener});
    Engine::AssetCatalogue& assets = session->runtime_->Assets();
    if (auto opened = assets.Open(options.assetsFolder); !opened) {
        return Engine::Error{opened.ErrorMessage()};
    }
    assets.SetPictureDecoder(std::make_shared<Engine::SdlPictureDecoder>());
    Game::RegisterScenes(assets);
    return session;
}

GameSession::~GameSession() = default;

void GameSession::Boot() {
    (void)runtime_->LoadScene("Boot");
}

bool GameSession::BootFinished() const {
    auto* bootstrap = runtime_->FindObjectOfType<Game::Bootstrap>();
    return bootstrap != nullptr && bootstrap->Finished();
}

bool GameSession::BootFailed() const {
    auto* bootstrap = runtime_->FindObjectOfType<Game::Bootstrap>();
    return bootstrap != nullptr && bootstrap->Failed();
}

void GameSession::Quit() {
    runtime_->Quit();
}

}  // namespace App
