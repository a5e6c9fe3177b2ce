#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "app/GameSession.h"
#include "engine/app/Log.h"
#include "engine/time/ManualClock.h"

namespace {

struct RunOptions {
    std::filesystem::path dataFolder;
    std::filesystem::path assetsFolder = NARRATIVE_DEFAULT_ASSETS;
    std::filesystem::path settingsFile;
    double seconds = 10;
};

// Boots on the manual clock and runs the given game time at 60 frames per second without waiting.
int Run(const RunOptions& options) {
    Engine::Log::SetConsole(Engine::Log::Console::StandardOutput);
    Engine::ManualClock clock;
    auto session = App::GameSession::Create({.assetsFolder = options.assetsFolder,
                                             .dataFolder = options.dataFolder,
                                             .settingsFile = options.settingsFile,
                                             .clock = &clock});
    if (!session) {
        Engine::Log::Error(session.ErrorMessage());
        return 2;
    }
    App::GameSession& game = *session.Value();
    game.Boot();
    game.Runtime().RunSeconds(options.seconds);
    game.Quit();
    return game.BootFailed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"An interactive story, read one passage at a time."};
    app.require_subcommand(1);

    RunOptions run;
    CLI::App* runCommand = app.add_subcommand("run", "Boot and run the game without a screen, on a manual clock");
    runCommand->add_option("--data-dir", run.dataFolder, "Folder for the saved game and the log")->required();
    runCommand->add_option("--assets", run.assetsFolder, "Content folder holding catalogue.json")
        ->check(CLI::ExistingDirectory);
    runCommand->add_option("--settings", run.settingsFile, "Settings file (default: settings.json of the assets)");
    runCommand->add_option("--seconds", run.seconds, "Seconds of game time to run")->check(CLI::NonNegativeNumber);

    CLI11_PARSE(app, argc, argv);
    if (*runCommand) {
        return Run(run);
    }
    return 0;
}
