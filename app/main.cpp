/*
 * Parses the command line, then starts the one command it names. Each subcommand's options are
 * bound to the fields of an options struct in main, so parsing is what fills the structs, and a
 * field whose option is absent keeps its default. After a successful parse the matching struct
 * goes to its App function, whose result becomes the exit code. CLI11 holds references to those
 * fields, so they must stay alive and in place until parsing ends. Only the taps of the run
 * command need a further step, which merges two option lists.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "app/LintCommand.h"
#include "app/MapCommand.h"
#include "app/PlayCommands.h"
#include "app/WalkCommand.h"

namespace {

// What a number option accepts, and the words that tell the player so.
struct NumberRule {
    // Both bounds are inclusive, and a rule that sets neither accepts 0 and every finite positive
    // number.
    double lowest = 0;
    double highest = std::numeric_limits<double>::max();
    bool whole = false;
    std::string takes;  // "a number of seconds of 0 or more"
};

// Checks a number option's text; anything else stops the parse with one line: "--seconds takes ...".
// Thrown rather than returned, because a returned message comes out behind the option's name and a colon.
CLI::Option* Takes(CLI::Option* option, const NumberRule& rule) {
    // Built here and copied into the lambda with the rule, because the check runs during the
    // parse, after this call has returned. For --quit-after it reads "--quit-after takes a number
    // of seconds of 0 or more".
    std::string says = option->get_name() + " takes " + rule.takes;
    // The check sees the raw text before CLI11 converts it for the bound field, and it does not
    // run for an option that was not given.
    option->check(CLI::Validator(
        [rule, says](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            auto [stop, error] = std::from_chars(text.data(), end, value);
            // "5s" parses as 5 but stops at the s, so stop differs from end; empty text and 1e999
            // set error. from_chars also accepts "inf" and "nan", and nan compares false against
            // both bounds, so without isfinite it would pass a rule that is not whole. With whole
            // set, 16.5 fails because its floor is 16.
            if (error != std::errc() || stop != end || !std::isfinite(value) || value < rule.lowest ||
                value > rule.highest || (rule.whole && value != std::floor(value))) {
                throw CLI::ParseError(says, CLI::ExitCodes::ValidationError);
            }
            // CLI11 takes an empty message as acceptance.
            return {};
        },
        ""));
    return option;
}

const NumberRule seconds{.takes = "a number of seconds of 0 or more"};
const NumberRule pixels{
    .lowest = 16, .highest = 8192, .whole = true, .takes = "a whole number of pixels from 16 to 8192"};

// The options keep references into content, so the caller's struct must outlive the parse.
void AddContentOptions(CLI::App& command, App::ContentOptions& content, bool dataFolderRequired) {
    auto* dataFolder =
        command.add_option("--data-dir", content.dataFolder, "Folder for the saved game and the log");
    if (dataFolderRequired) {
        dataFolder->required();
    }
    // Checked only when the option is given; a path that is not an existing folder then ends the
    // parse before any command starts.
    command.add_option("--assets", content.assetsFolder, "Content folder holding catalogue.json")
        ->check(CLI::ExistingDirectory);
    command.add_option("--settings", content.settingsFile,
                       "Settings file (default: settings.json of the assets)");
}

// Called once for the program itself and once for the play command, each with its own struct, so
// both take the same options.
void AddPlayOptions(CLI::App& command, App::PlayOptions& play) {
    AddContentOptions(command, play.content, false);
    auto* window = command.add_flag_callback(
        "--window", [&play] { play.frontEnd = App::FrontEnd::Window; }, "Play in a window");
    auto* console = command.add_flag_callback(
        "--console", [&play] { play.frontEnd = App::FrontEnd::Console; }, "Play in this terminal");
    // CLI11 makes the exclusion mutual, so giving both flags is an error in either order.
    window->excludes(console);
    Takes(
        command.add_option("--quit-after", play.quitAfterSeconds, "Close the window after this many seconds"),
        seconds);
    command.add_option("--capture", play.capture, "Write the window's last frame to this PNG file");
    command
        .add_option("--script", play.script,
                    "Tap these buttons in the window, as run --script does, each once the screen has "
                    "settled; close the window once the last tap's screen has settled")
        ->check(CLI::ExistingFile)
        ->excludes(console);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "An interactive story, read one passage at a time. With no command it plays: in a window where "
        "there is a display, in the terminal where there is none."};

    // Filled by options given without a command; those that follow "play" go to the separate
    // struct below.
    App::PlayOptions bare;
    AddPlayOptions(app, bare);

    App::PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "Play in a window or in the terminal");
    AddPlayOptions(*playCommand, play);

    App::RunOptions run;
    CLI::App* runCommand = app.add_subcommand(
        "run", "Play without a screen on a manual clock, printing one JSON line per passage shown");
    AddContentOptions(*runCommand, run.content, true);
    Takes(runCommand->add_option("--seconds", run.seconds,
                                 "Seconds of game time before the first choice and after each"),
          seconds);
    // Captions and picks land in separate lists, which lose their order relative to each other; it
    // is recovered from parse_order after the parse.
    std::vector<std::string> chosen;
    std::vector<std::string> picked;
    CLI::Option* choose = runCommand->add_option(
        "--choose", chosen, "Tap the button with this caption (repeatable; with --pick, in the order given)");
    CLI::Option* pick =
        runCommand->add_option("--pick", picked, "Tap the Nth button shown, counting from 1 (repeatable)");
    runCommand
        ->add_option(
            "--script", run.script,
            "A file of taps, one a line (a caption, --choose CAPTION or --pick N), before the others")
        ->check(CLI::ExistingFile);
    runCommand->add_option("--transcript", run.transcript,
                           "Write one JSON object per passage shown, with the analytics events it sent");

    App::ScreenshotOptions shot;
    CLI::App* shotCommand = app.add_subcommand(
        "screenshot", "Play headless on a manual clock and write the screen to a PNG file");
    AddContentOptions(*shotCommand, shot.content, false);
    shotCommand->add_option("--out", shot.out, "The PNG file to write")->required();
    Takes(shotCommand->add_option(
              "--seconds", shot.seconds,
              "Seconds of game time played before the first tap and after each (so before the picture)"),
          seconds);
    // There is only one kind of tap here, so the list fills directly in the order given.
    shotCommand->add_option(
        "--tap", shot.taps,
        "Tap the button with this caption once it is on the screen and still (repeatable, in order)");
    Takes(shotCommand->add_option(
              "--wait", shot.tapWaitSeconds,
              "The longest a tap waits for its button, in seconds of game time (default 30)"),
          seconds);
    Takes(shotCommand->add_option("--width", shot.width, "Picture width in pixels"), pixels);
    Takes(shotCommand->add_option("--height", shot.height, "Picture height in pixels"), pixels);

    App::LintOptions lint;
    CLI::App* lintCommand = app.add_subcommand(
        "lint",
        "Check a story document and print one line per fault; exit 1 when any is found, 2 when a file "
        "cannot be read or parsed");
    // Not checked for existence here, unlike the STORY of map, so a wrong path reaches Lint.
    lintCommand->add_option("STORY", lint.story, "The story document (default: both shipped versions)");
    lintCommand->add_option("--assets", lint.assetsFolder, "Content folder holding catalogue.json")
        ->check(CLI::ExistingDirectory);
    // Giving --info without STORY is a parse error. get_option looks the name up at once and
    // throws if it is unknown, so STORY must be added first.
    lintCommand->add_option("--info", lint.info, "The info document that STORY's info links name")
        ->needs(lintCommand->get_option("STORY"));

    App::MapOptions map;
    CLI::App* mapCommand =
        app.add_subcommand("map", "Draw a story document's passages and choices as SVG or DOT");
    mapCommand->add_option("STORY", map.story, "The story document")->required()->check(CLI::ExistingFile);
    mapCommand->add_option("--out", map.out, "The file to write: .svg or .dot")->required();

    App::WalkOptions walk;
    CLI::App* walkCommand = app.add_subcommand(
        "walk",
        "Walk the story at random without a screen, as fast as it goes, and print the figures as JSON");
    walkCommand->add_option("--story", walk.story, "The story document")
        ->required()
        ->check(CLI::ExistingFile);
    walkCommand->add_option("--steps", walk.steps, "How many choices to take")->required();
    walkCommand->add_option("--seed", walk.seed, "The random seed (0 stands for 2463534242)")->required();
    walkCommand->add_option("--trace", walk.trace, "Write one line per step to this file");
    walkCommand->add_option("--final", walk.finalValues, "Write the saved values to this file at the end");

    try {
        // Throws for --help as well as for mistakes, including the errors raised in Takes.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and the version print and exit 0; every mistake in the options exits 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    // A subcommand converts to true when it was named on the command line.
    if (*mapCommand) {
        return App::Map(map, std::cerr);
    }
    if (*walkCommand) {
        return App::Walk(walk, std::cout, std::cerr);
    }
    if (*lintCommand) {
        return App::Lint(lint, std::cout, std::cerr);
    }
    if (*runCommand) {
        // --choose and --pick are tapped in the order they were given.
        std::size_t nextChosen = 0;
        std::size_t nextPicked = 0;
        // For --choose A --pick 2 --choose B, chosen holds A and B, picked holds 2, and the parse
        // order is choose, pick, choose, so the taps become A, the second button, B. Other
        // options, such as --seconds, also appear in this order and match neither branch.
        for (const CLI::Option* given : runCommand->parse_order()) {
            if (given == choose) {
                run.taps.push_back({.caption = chosen.at(nextChosen++)});
            } else if (given == pick) {
                // A pick that cannot be turned into a tap ends the program with 2 before anything
                // is played, since RunHeadless starts only after the whole loop.
                auto tap = App::PickTap(picked.at(nextPicked++));
                if (!tap) {
                    std::cerr << tap.ErrorMessage() << '\n';
                    return 2;
                }
                run.taps.push_back(tap.Value());
            }
        }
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
