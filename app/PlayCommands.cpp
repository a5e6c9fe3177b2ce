/*
 * Runs a game session in three ways: headless with scripted taps, interactively in a window or
 * terminal, and offscreen for a single picture. Each way settles its options first, opens a
 * session through the local Open, makes the session's context current and only then boots it.
 * Headless, console and screenshot runs use a manual clock and no worker threads, while the window
 * uses the real clock and a few workers. Setup problems give exit code 2, and a scripted run that
 * goes wrong gives 1.
 */
#include "app/PlayCommands.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>

#include "app/GameSession.h"
#include "app/ScratchFolder.h"
#include "engine/app/ConsoleFrontEnd.h"
#include "engine/app/ScreenDriver.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/ScriptedFrontEnd.h"
#include "engine/app/SystemUrlOpener.h"
#include "engine/app/WindowFrontEnd.h"
#include "engine/base/Log.h"
#include "engine/base/SessionScope.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/time/ManualClock.h"
#include "engine/time/RealClock.h"
#include "engine/ui/Screen.h"

namespace App {
namespace {

// Returns null on failure, which callers turn into exit code 2. The data folder is a parameter of
// its own because Play and Screenshot choose one when the content options leave it empty. The
// clock must outlive the session, so callers declare it first.
std::unique_ptr<GameSession> Open(const ContentOptions& content, const std::filesystem::path& dataFolder,
                                  Engine::Clock& clock, int workerThreads,
                                  Engine::UrlOpener* urlOpener = nullptr, bool hotReload = false) {
    auto session = GameSession::Create({.assetsFolder = content.assetsFolder,
                                        .dataFolder = dataFolder,
                                        .settingsFile = content.settingsFile,
                                        .clock = &clock,
                                        .workerThreads = workerThreads,
                                        .urlOpener = urlOpener,
                                        .hotReload = hotReload});
    // Create has logged why it failed.
    return session ? std::move(session).Value() : nullptr;
}

// One tap a line: "--pick N", "--choose CAPTION" or a bare caption; blank lines are skipped.
Engine::Result<std::vector<Engine::ScriptedOptions::Tap>> ReadScript(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input) {
        return Engine::Error{"The script \"" + file.string() + "\" cannot be read"};
    }
    std::vector<Engine::ScriptedOptions::Tap> taps;
    std::string line;
    // Blank lines are counted as well, so the number in an error message is the line an editor
    // shows.
    for (int number = 1; std::getline(input, line); ++number) {
        // getline leaves the carriage return of a Windows line ending, which would otherwise
        // become part of the caption.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        constexpr std::string_view pick = "--pick ";
        constexpr std::string_view choose = "--choose ";
        if (line.starts_with(pick)) {
            auto tap = PickTap(std::string_view(line).substr(pick.size()));
            if (!tap) {
                return Engine::Error{"The script \"" + file.string() + "\", line " + std::to_string(number) +
                                     ": " + tap.ErrorMessage()};
            }
            taps.push_back(tap.Value());
        } else {
            // "--choose Go north" and "Go north" give the same tap. The prefix is needed for a
            // caption that itself starts with "--pick ": "--choose --pick 2" taps the caption
            // "--pick 2".
            taps.push_back({.caption = line.starts_with(choose) ? line.substr(choose.size()) : line});
        }
    }
    return taps;
}

}  // namespace

Engine::Result<Engine::ScriptedOptions::Tap> PickTap(std::string_view number) {
    int pick = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), pick);
    // The whole text must be the number: "3" passes, while "3x" stops early at the x, "" and " 3"
    // do not parse, "0" and "-2" are below 1, and a number too large for an int sets the error.
    if (error != std::errc{} || end != number.data() + number.size() || pick < 1) {
        return Engine::Error{"--pick takes the number of a choice shown, from 1"};
    }
    return Engine::ScriptedOptions::Tap{.caption = {}, .pick = pick};
}

std::filesystem::path PlayerDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. With HOME=/home/me the fallback is
    // /home/me/.local/share/narrative, and without HOME it starts from the current folder.
    if (xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "narrative";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "narrative";
}

int RunHeadless(const RunOptions& options) {
    // Standard output carries the passages shown, one JSON line each; the log keeps to standard error.
    Engine::Log::SetConsole(Engine::Log::Console::StandardError);
    std::vector<Engine::ScriptedOptions::Tap> taps;
    if (!options.script.empty()) {
        auto script = ReadScript(options.script);
        if (!script) {
            Engine::Log::Error(script.ErrorMessage());
            return 2;
        }
        taps = std::move(script).Value();
    }
    taps.insert(taps.end(), options.taps.begin(), options.taps.end());
    std::ofstream transcript;
    if (!options.transcript.empty()) {
        // Opened before the game, so a path that cannot be written ends the command before a
        // session exists. An earlier transcript is emptied.
        transcript.open(options.transcript, std::ios::binary | std::ios::trunc);
        if (!transcript) {
            Engine::Log::Error("The transcript \"" + options.transcript.string() + "\" cannot be written");
            return 2;
        }
    }
    Engine::ManualClock clock;
    auto game = Open(options.content, options.content.dataFolder, clock, 0);
    if (!game) {
        return 2;
    }
    // Stays current until the function returns, covering Quit and ExitStatus, and ends before the
    // game is destroyed.
    Engine::SessionScope running(game->Context());
    game->Boot();
    Engine::ScriptedFrontEnd run(game->Runtime(), std::cout,
                                 {.taps = std::move(taps),
                                  .seconds = options.seconds,
                                  .settle = {},
                                  .transcript = transcript.is_open() ? &transcript : nullptr});
    auto played = run.Run();
    // Quits before looking at the outcome, so progress is saved after a failed run too, and
    // ExitStatus below can tell whether that save worked.
    game->Quit();
    if (!played) {
        Engine::Log::Error(played.ErrorMessage());
        return 1;
    }
    return game->ExitStatus();
}

int Play(const PlayOptions& options) {
    FrontEnd frontEnd = options.frontEnd;
    std::vector<Engine::ScriptedOptions::Tap> taps;
    if (!options.script.empty()) {
        auto script = ReadScript(options.script);
        if (!script) {
            std::cerr << script.ErrorMessage() << '\n';
            return 2;
        }
        taps = std::move(script).Value();
        // A script is played in the window; the terminal's player is the one typing.
        frontEnd = FrontEnd::Window;
    }
    // An explicit console skips the display test. Otherwise a missing display is an error if the
    // window was asked for or a script needs it, and with Automatic it means falling back to the
    // terminal.
    if (frontEnd != FrontEnd::Console) {
        auto display = Engine::WindowFrontEnd::DisplayReady();
        if (!display && frontEnd == FrontEnd::Window) {
            std::cerr << display.ErrorMessage()
                      << (options.script.empty() ? "; to play in this terminal instead, use --console\n"
                                                 : "; to play a script without a screen, use run --script\n");
            return 2;
        }
        frontEnd = display ? FrontEnd::Window : FrontEnd::Console;
    }
    std::filesystem::path dataFolder =
        options.content.dataFolder.empty() ? PlayerDataFolder() : options.content.dataFolder;
    // A player asked for the terms or privacy page: the system browser shows it.
    Engine::SystemUrlOpener browser;
    if (frontEnd == FrontEnd::Console) {
        Engine::ManualClock clock;
        auto game = Open(options.content, dataFolder, clock, 0, &browser);
        if (!game) {
            return 2;
        }
        // The console's screen is the terminal: from here on the log keeps to its file. What went wrong in
        // opening the session has been said on standard error.
        Engine::Log::SetConsole(Engine::Log::Console::Off);
        Engine::SessionScope running(game->Context());
        game->Boot();
        Engine::ConsoleFrontEnd(game->Runtime(), std::cin, std::cout,
                                {.settle = {},
                                 .width = Engine::ConsoleFrontEnd::TerminalWidth(STDOUT_FILENO),
                                 // The game scene's word on a refused choice: what is missing.
                                 .notices = {"RefusalNotice"}})
            .Run();
        return game->ExitStatus();
    }
    Engine::RealClock clock;
    // One thread is left for the main loop: 3 hardware threads give 2 workers, and 8 give 4, the
    // upper limit. hardware_concurrency may return 0 when it cannot tell; that makes -1, which is
    // raised to 1.
    int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
    // A window is where a story writer watches the story change as they edit it.
    auto game = Open(options.content, dataFolder, clock, workers, &browser, true);
    if (!game) {
        return 2;
    }
    Engine::SessionScope running(game->Context());
    game->Runtime().SetTargetFrameRate(60);
    game->Boot();
    std::optional<Engine::ScriptPlayer> player;
    // Stays empty without a script. With one it refers to `player`, which is declared before it
    // and lives until after the window has closed.
    std::function<bool()> afterFrame;
    if (!options.script.empty()) {
        player.emplace(game->Runtime(), std::move(taps));
        afterFrame = [&player] { return player->AfterFrame(); };
    }
    auto played = Engine::WindowFrontEnd::Run(
        game->Runtime(), {.quitAfterSeconds = options.quitAfterSeconds, .capture = options.capture},
        afterFrame);
    // A window that failed is reported ahead of the script's outcome, with 2 rather than 1.
    if (!played) {
        Engine::Log::Error(played.ErrorMessage());
        return 2;
    }
    if (player && !player->Outcome()) {
        Engine::Log::Error(player->Outcome().ErrorMessage());
        return 1;
    }
    return game->ExitStatus();
}

int Screenshot(const ScreenshotOptions& options) {
    Engine::ManualClock clock;
    // Declared before the game, so the folder is removed only after the session that writes in it
    // has gone.
    std::optional<ScratchFolder> scratch;
    std::filesystem::path dataFolder = options.content.dataFolder;
    if (dataFolder.empty()) {
        dataFolder = scratch.emplace("narrative-screenshot").Path();
        if (dataFolder.empty()) {
            Engine::Log::Error("No folder for the screenshot's game can be made in " +
                               std::filesystem::temp_directory_path().string());
            return 2;
        }
    }
    auto game = Open(options.content, dataFolder, clock, 0);
    if (!game) {
        return 2;
    }
    Engine::SessionScope running(game->Context());
    // Needs the open session, as the size of the picture cache comes from its settings.
    auto offscreen = Engine::OffscreenRenderer::Create(options.width, options.height,
                                                       game->Runtime().GetSettings().PictureCacheBytes());
    if (!offscreen) {
        Engine::Log::Error(offscreen.ErrorMessage());
        return 2;
    }
    // Set before Boot, so the first frame already has the size of the picture.
    Engine::Screen::SetSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    Engine::Runtime& runtime = game->Runtime();
    game->Boot();
    runtime.RunSeconds(options.seconds);
    Engine::ScreenDriver driver(runtime);
    for (const std::string& caption : options.taps) {
        if (auto tapped = driver.TapCaptionWhenStill(caption, options.tapWaitSeconds); !tapped) {
            Engine::Log::Error(tapped.ErrorMessage());
            game->Quit();
            return 1;
        }
        // Time passes after each tap as well as before the first: with the default 2 seconds,
        // three taps make 8 seconds of play, plus the waits for the buttons.
        runtime.RunSeconds(options.seconds);
    }
    Engine::DrawList list;
    // Only the state reached at the end is drawn, and it has to be drawn before Quit ends the
    // game.
    Engine::DrawListBuilder::Build(runtime, list);
    offscreen.Value()->Draw(list);
    auto saved = offscreen.Value()->SavePng(options.out);
    game->Quit();
    if (!saved) {
        Engine::Log::Error(saved.ErrorMessage());
        return 2;
    }
    Engine::Log::Info("Screenshot written to {}", options.out.string());
    // ExitStatus is not asked here: 0 says that the picture was written, not that the boot or a
    // save succeeded.
    return 0;
}

}  // namespace App
