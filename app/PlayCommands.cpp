#include "app/PlayCommands.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "app/GameSession.h"
#include "engine/app/ConsoleFrontEnd.h"
#include "engine/app/Log.h"
#include "engine/app/WindowFrontEnd.h"
#include "engine/input/PointerInput.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/time/ManualClock.h"
#include "engine/time/RealClock.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenReader.h"

namespace App {
namespace {

std::unique_ptr<GameSession> Open(const ContentOptions& content, const std::filesystem::path& dataFolder,
                                  Engine::Clock& clock, int workerThreads) {
    auto session = GameSession::Create({.assetsFolder = content.assetsFolder,
                                        .dataFolder = dataFolder,
                                        .settingsFile = content.settingsFile,
                                        .clock = &clock,
                                        .workerThreads = workerThreads});
    if (!session) {
        Engine::Log::Error(session.ErrorMessage());
        return nullptr;
    }
    return std::move(session).Value();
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

bool TapButton(Engine::Runtime& runtime, const std::string& caption) {
    std::vector<Engine::ScreenReader::ShownButton> buttons = Engine::ScreenReader::Buttons(runtime);
    auto found = std::find_if(buttons.begin(), buttons.end(), [&](const auto& shown) { return shown.caption == caption; });
    if (found == buttons.end()) {
        std::string shown;
        for (const auto& button : buttons) {
            shown += (shown.empty() ? "\"" : ", \"") + button.caption + "\"";
        }
        Engine::Log::Error("No button \"{}\" is on the screen (shown: {})", caption, shown.empty() ? "none" : shown);
        return false;
    }
    runtime.Pointer().Press(found->centre);
    runtime.Frame();
    runtime.Pointer().Release(found->centre);
    runtime.Frame();
    return true;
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
    Engine::Log::SetConsole(Engine::Log::Console::StandardOutput);
    Engine::ManualClock clock;
    auto game = Open(options.content, options.content.dataFolder, clock, 0);
    if (!game) {
        return 2;
    }
    game->Boot();
    game->Runtime().RunSeconds(options.seconds);
    game->Quit();
    return game->BootFailed() ? 1 : 0;
}

int Play(const PlayOptions& options) {
    FrontEnd frontEnd = options.frontEnd;
    if (frontEnd == FrontEnd::Automatic) {
        frontEnd = Engine::WindowFrontEnd::DisplayAvailable() ? FrontEnd::Window : FrontEnd::Console;
    }
    std::filesystem::path dataFolder =
        options.content.dataFolder.empty() ? PlayerDataFolder() : options.content.dataFolder;
    if (frontEnd == FrontEnd::Console) {
        // The console's screen is standard output; the log keeps to standard error and the log file.
        Engine::Log::SetConsole(Engine::Log::Console::Off);
        Engine::ManualClock clock;
        auto game = Open(options.content, dataFolder, clock, 0);
        if (!game) {
            std::cerr << "The game cannot start; see " << (dataFolder / "narrative.log").string() << '\n';
            return 2;
        }
        game->Boot();
        Engine::ConsoleFrontEnd(game->Runtime(), std::cin, std::cout).Run();
        return game->BootFailed() ? 1 : 0;
    }
    Engine::RealClock clock;
    int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
    auto game = Open(options.content, dataFolder, clock, workers);
    if (!game) {
        return 2;
    }
    game->Runtime().SetTargetFrameRate(60);
    game->Boot();
    auto played = Engine::WindowFrontEnd::Run(
        game->Runtime(), {.quitAfterSeconds = options.quitAfterSeconds, .capture = options.capture});
    if (!played) {
        Engine::Log::Error(played.ErrorMessage());
        return 2;
    }
    return game->BootFailed() ? 1 : 0;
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
    auto offscreen = Engine::OffscreenRenderer::Create(options.width, options.height);
    if (!offscreen) {
        Engine::Log::Error(offscreen.ErrorMessage());
        return 2;
    }
    Engine::Screen::SetSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    Engine::Runtime& runtime = game->Runtime();
    game->Boot();
    runtime.RunSeconds(options.seconds);
    for (const std::string& caption : options.taps) {
        if (!TapButton(runtime, caption)) {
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
