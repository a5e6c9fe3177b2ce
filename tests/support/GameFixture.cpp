#include "tests/support/GameFixture.h"

#include <memory>

#include "engine/assets/AssetCatalogue.h"
#include "engine/render/SdlPictureDecoder.h"
#include "game/persistence/SaveLoader.h"
#include "game/scenes/GameScenes.h"

namespace Testing {

GameFixture::GameFixture() {
    Game::SaveLoader::ResetStore();
}

GameFixture::~GameFixture() {
    Game::SaveLoader::ResetStore();
}

void GameFixture::OpenContent() {
    auto& assets = Runtime().Assets();
    auto opened = assets.Open(content_.Write());
    ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
    assets.SetPictureDecoder(std::make_shared<Engine::SdlPictureDecoder>());
    Game::RegisterScenes(assets);
}

void GameFixture::QuitAndStartAgain() {
    RuntimeFixture::QuitAndStartAgain();
    Game::SaveLoader::ResetStore();
}

void GameFixture::Boot() {
    OpenContent();
    (void)Runtime().LoadScene("Boot");
    Step();
}

}  // namespace Testing
