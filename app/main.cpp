#include <CLI/CLI.hpp>

#include "app/PlayCommands.h"

namespace {

void AddContentOptions(CLI::App& command, App::ContentOptions& content, bool dataFolderRequired) {
    auto* dataFolder =
        command.add_option("--data-dir", content.dataFolder, "Folder for the saved game and the log");
    if (dataFolderRequired) {
        dataFolder->required();
    }
    command.add_option("--assets", content.assetsFolder, "Content folder holding catalogue.json")
        ->check(CLI::ExistingDirectory);
    command.add_option("--settings", content.settingsFile, "Settings file (default: settings.json of the assets)");
}

void AddPlayOptions(CLI::App& command, App::PlayOptions& play) {
    AddContentOptions(command, play.content, false);
    auto* window = command.add_flag_callback(
        "--window", [&play] { play.frontEnd = App::FrontEnd::Window; }, "Play in a window");
    auto* console = command.add_flag_callback(
        "--console", [&play] { play.frontEnd = App::FrontEnd::Console; }, "Play in this terminal");
    window->excludes(console);
    command.add_option("--quit-after", play.quitAfterSeconds, "Close the window after this many seconds")
        ->check(CLI::NonNegativeNumber);
    command.add_option("--capture", play.capture, "Write the window's last frame to this PNG file");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"An interactive story, read one passage at a time. With no command it plays: in a window where "
                 "there is a display, in the terminal where there is none."};

    App::PlayOptions bare;
    AddPlayOptions(app, bare);

    App::PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "Play in a window or in the terminal");
    AddPlayOptions(*playCommand, play);

    App::RunOptions run;
    CLI::App* runCommand = app.add_subcommand("run", "Boot and run the game without a screen, on a manual clock");
    AddContentOptions(*runCommand, run.content, true);
    runCommand->add_option("--seconds", run.seconds, "Seconds of game time to run")->check(CLI::NonNegativeNumber);

    App::ScreenshotOptions shot;
    CLI::App* shotCommand =
        app.add_subcommand("screenshot", "Play headless on a manual clock and write the screen to a PNG file");
    AddContentOptions(*shotCommand, shot.content, false);
    shotCommand->add_option("--out", shot.out, "The PNG file to write")->required();
    shotCommand->add_option("--seconds", shot.seconds, "Seconds of game time before the picture, and after each tap")
        ->check(CLI::NonNegativeNumber);
    shotCommand->add_option("--tap", shot.taps, "Tap the button with this caption (repeatable, in order)");
    shotCommand->add_option("--width", shot.width, "Picture width in pixels")->check(CLI::Range(16, 8192));
    shotCommand->add_option("--height", shot.height, "Picture height in pixels")->check(CLI::Range(16, 8192));

    CLI11_PARSE(app, argc, argv);
    if (*runCommand) {
        return App::RunHeadless(run);
    }
    if (*shotCommand) {
        return App::Screenshot(shot);
    }
    if (*playCommand) {
        return App::Play(play);
    }
    return App::Play(bare);
}
