#pragma once

#include <string>
#include <vector>

#include "tests/support/ContentFolder.h"
#include "tests/support/RemoteConfigServer.h"
#include "tests/support/RuntimeFixture.h"

namespace Testing {

// A runtime with the game's scenes registered over a content folder the test fills in; its session's
// saved-data store starts empty, as in a fresh process. The settings point at a remote-configuration
// service on loopback, which answers with no values until the test serves some.
class GameFixture : public RuntimeFixture {
protected:
    GameFixture() { settings_.Set("remote_config_url", remote_.Url()); }

    // Writes the content folder and opens it as the catalogue.
    void OpenContent();
    // Opens the content and the boot scene, and runs its first frame.
    void Boot();
    // Boots, runs the boot scene's zoom and waits until the game scene stands still (the first-launch panel,
    // or the passage of a resume).
    void BootToGame();
    std::string SavedGamePath() const { return dataFolder_.File("savedGame.gd"); }

    // Steps frames until the controller's move or resume has ended, then half a second more, so the panels
    // have fitted and nothing on the screen moves.
    void Settle();
    // Taps the button with this caption through the input layer, as a player would, and settles; a caption
    // not on the screen fails the test, listing the captions shown.
    void TapButton(const std::string& caption);
    // The captions of the buttons on the screen, in screen order.
    std::vector<std::string> ShownButtons();

    ContentFolder content_;
    RemoteConfigServer remote_;
};

}  // namespace Testing
