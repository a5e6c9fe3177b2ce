#pragma once

#include <string>

#include "tests/support/ContentFolder.h"
#include "tests/support/RuntimeFixture.h"

namespace Testing {

// A runtime with the game's scenes registered over a content folder the test fills in, and a saved-data
// store that starts empty, as in a fresh process.
class GameFixture : public RuntimeFixture {
protected:
    GameFixture();
    ~GameFixture() override;

    // Writes the content folder and opens it as the catalogue.
    void OpenContent();
    // Opens the content and the boot scene, and runs its first frame.
    void Boot();
    // Also forgets the saved-data store, which lives as long as the process.
    void QuitAndStartAgain() override;
    std::string SavedGamePath() const { return dataFolder_.File("savedGame.gd"); }

    ContentFolder content_;
};

}  // namespace Testing
