#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/ScriptedOptions.h"
#include "engine/base/Result.h"

namespace App {

// What every way of playing shares: where the content, the saved game and the settings are.
struct ContentOptions {
    std::filesystem::path assetsFolder = NARRATIVE_DEFAULT_ASSETS;
    std::filesystem::path dataFolder;    // empty: the player's own data folder (a fresh one for screenshots)
    std::filesystem::path settingsFile;  // empty: settings.json of the assets
};

struct RunOptions {
    ContentOptions content;
    double seconds = 10;
    std::vector<Engine::ScriptedOptions::Tap> taps;  // --choose and --pick, in the order given
    std::filesystem::path script;                    // more taps, one a line, tapped before `taps`
    std::filesystem::path transcript;                // where each passage shown goes with its events
};

enum class FrontEnd { Automatic, Window, Console };

struct PlayOptions {
    ContentOptions content;
    FrontEnd frontEnd = FrontEnd::Automatic;
    double quitAfterSeconds = 0;    // window only; 0: until the player closes it
    std::filesystem::path capture;  // window only: the last frame as PNG
    std::filesystem::path script;   // window only: taps played once the screen settles, then it closes
};

struct ScreenshotOptions {
    ContentOptions content;
    std::filesystem::path out;
    double seconds = 2;
    std::vector<std::string> taps;  // button captions, tapped in order, each followed by `seconds` of play
    double tapWaitSeconds = 30;     // the longest a tap waits for its button to be on the screen and still
    int width = 540;
    int height = 960;
};

// Each returns the process's exit code.
int RunHeadless(const RunOptions& options);
int Play(const PlayOptions& options);
int Screenshot(const ScreenshotOptions& options);

// $XDG_DATA_HOME/narrative, or ~/.local/share/narrative.
std::filesystem::path PlayerDataFolder();
// A --pick value: a whole number of 1 or more.
Engine::Result<Engine::ScriptedOptions::Tap> PickTap(std::string_view number);

}  // namespace App
