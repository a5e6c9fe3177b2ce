#include "app/PlayCommands.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "app/GameSession.h"
#include "engine/app/ConsoleFrontEnd.h"
#include "engine/app/ScreenDriver.h"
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

std::unique_ptr<GameSession> Open(const ContentOptions& content, const std::filesystem::path& dataFolder,
                                  Engine::Clock& clock, int workerThreads,
                                  Engine::UrlOpener* urlOpener = nullptr) {
    auto session = GameSession::Create({.assetsFolder = content.assetsFolder,
                                        .dataFolder = dataFolder,
                                        .settingsFile = content.settingsFile,
                                        .clock = &clock,
                                        .workerThreads = workerThreads,
                                        .urlOpener = urlOpener});
    // Create has logged why it failed.
    return session ? std::move(session).Value() : nullptr;
}

// A folder of its own under the system's temporary folder, gone with this object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("narrative-screenshot-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One caption a line; blank lines are skipped.
Engine::Result<std::vector<std::string>> ReadScript(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input) {
        return Engine::Error{"The script \"" + file.string() + "\" cannot be read"};
    }
    std::vector<std::string> choices;
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            choices.push_back(line);
        }
    }
    return choices;
}

}  // namespace

std::filesystem::path PlayerDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "narrative";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "narrative";
}

int RunHeadless(const RunOptions& options) {
    // Standard output carries the passages shown, one JSON line each; the log keeps to standard error.
    Engine::Log::SetConsole(Engine::Log::Console::StandardError);
    std::vector<std::string> choices;
    if (!options.script.empty()) {
        auto script = ReadScript(options.script);
        if (!script) {
            Engine::Log::Error(script.ErrorMessage());
            return 2;
        }
        choices = std::move(script).Value();
    }
    choices.insert(choices.end(), options.choices.begin(), options.choices.end());
    Engine::ManualClock clock;
    auto game = Open(options.content, options.content.dataFolder, clock, 0);
    if (!game) {
        return 2;
    }
    Engine::SessionScope running(game->Context());
    game->Boot();
    Engine::ScriptedFrontEnd run(game->Runtime(), std::cout,
                                 {.choices = std::move(choices), .seconds = options.seconds, .settle = {}});
    auto played = run.Run();
    game->Quit();
    if (!played) {
        Engine::Log::Error(played.ErrorMessage());
        return 1;
    }
    return game->ExitStatus();
}

int Play(const PlayOptions& options) {
    FrontEnd frontEnd = options.frontEnd;
    if (frontEnd != FrontEnd::Console) {
        auto display = Engine::WindowFrontEnd::DisplayReady();
        if (!display && frontEnd == FrontEnd::Window) {
            std::cerr << display.ErrorMessage() << "; to play in this terminal instead, use --console\n";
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
    int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
    auto game = Open(options.content, dataFolder, clock, workers, &browser);
    if (!game) {
        return 2;
    }
    Engine::SessionScope running(game->Context());
    game->Runtime().SetTargetFrameRate(60);
    game->Boot();
    auto played = Engine::WindowFrontEnd::Run(
        game->Runtime(), {.quitAfterSeconds = options.quitAfterSeconds, .capture = options.capture});
    if (!played) {
        Engine::Log::Error(played.ErrorMessage());
        return 2;
    }
    return game->ExitStatus();
}

int Screenshot(const ScreenshotOptions& options) {
    Engine::ManualClock clock;
    std::optional<ScratchFolder> scratch;
    std::filesystem::path dataFolder = options.content.dataFolder;
    if (dataFolder.empty()) {
        dataFolder = scratch.emplace().Path();
    }
    auto game = Open(options.content, dataFolder, clock, 0);
    if (!game) {
        return 2;
    }
    Engine::SessionScope running(game->Context());
    auto offscreen = Engine::OffscreenRenderer::Create(options.width, options.height);
    if (!offscreen) {
        Engine::Log::Error(offscreen.ErrorMessage());
        return 2;
    }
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
        runtime.RunSeconds(options.seconds);
    }
    Engine::DrawList list;
    Engine::DrawListBuilder::Build(runtime, list);
    offscreen.Value()->Draw(list);
    auto saved = offscreen.Value()->SavePng(options.out);
    game->Quit();
    if (!saved) {
        Engine::Log::Error(saved.ErrorMessage());
        return 2;
    }
    Engine::Log::Info("Screenshot written to {}", options.out.string());
    return 0;
}

}  // namespace App
