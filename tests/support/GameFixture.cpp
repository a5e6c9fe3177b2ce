/*
 * Takes a test from content to a playable screen in stages: BootToGame builds on Boot, which
 * builds on OpenContent. The content folder is written in OpenContent, so the test has to fill
 * content_ before any of them. Settle is the shared wait, run after booting to the game and after
 * each tap, so the next step sees a screen at rest.
 */
#include "tests/support/GameFixture.h"

#include <memory>

#include "engine/assets/AssetCatalogue.h"
#include "engine/render/SdlPictureDecoder.h"
#include "engine/ui/ScreenReader.h"
#include "game/scenes/GameScenes.h"
#include "game/story/NewMainViewController.h"

namespace Testing {

void GameFixture::OpenContent() {
    auto& assets = Runtime().Assets();
    auto opened = assets.Open(content_.Write());
    ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
    assets.SetPictureDecoder(std::make_shared<Engine::SdlPictureDecoder>());
    Game::RegisterScenes(assets);
}

void GameFixture::Boot() {
    OpenContent();
    (void)Runtime().LoadScene("Boot");
    Step();
}

void GameFixture::BootToGame() {
    Boot();
    // The boot scene's zoom takes three seconds before the game scene loads.
    Advance(3.5);
    Settle();
}

void GameFixture::Settle() {
    // Needs the game scene's controller to exist already, which is why Boot alone does not settle.
    Game::NewMainViewController& controller = *Game::NewMainViewController::instance.Get();
    // The limit of 1200 frames turns a transition that never ends into a failed assertion instead
    // of a hang.
    for (int frame = 0; frame < 1200 && controller.TransitionRunning(); ++frame) {
        Step();
    }
    ASSERT_FALSE(controller.TransitionRunning());
    Advance(0.5);
}

void GameFixture::TapButton(const std::string& caption) {
    for (const auto& button : Engine::ScreenReader::Buttons(Runtime())) {
        // The match is exact, and of several buttons with the same caption the first in the list
        // is tapped.
        if (button.caption == caption) {
            Tap(Engine::ScreenReader::BringIntoView(Runtime(), button));
            Settle();
            return;
        }
    }
    FAIL() << "No button \"" << caption
           << "\" on the screen; shown: " << testing::PrintToString(ShownButtons());
}

std::vector<std::string> GameFixture::ShownButtons() {
    std::vector<std::string> captions;
    for (const auto& button : Engine::ScreenReader::Buttons(Runtime())) {
        captions.push_back(button.caption);
    }
    return captions;
}

}  // namespace Testing
