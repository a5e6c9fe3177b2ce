// The game in a page: the same session as the desktop window's, on the page's canvas. The page packs the
// content at /assets and the DejaVu fonts where Debian keeps them, and has mounted the persistent data
// folder at /data and loaded it before main starts (web/data-folder.js).
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "engine/app/SystemUrlOpener.h"
#include "engine/app/WindowFrontEnd.h"
#include "engine/base/Log.h"
#include "engine/base/SessionScope.h"
#include "engine/sequence/NextFrame.h"
#include "engine/time/RealClock.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PassageReporter.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenReader.h"

namespace {

// The page's frames outlive main: the session lives as long as the page.
std::unique_ptr<App::GameSession> game;

// Each passage as it has been shown in full, on the console: what a reader of the page's log (and the
// browser test) sees of the story, with the heads-up display's values.
Engine::Task<> LogShownPassages(Engine::Runtime& runtime) {
    std::uint64_t logged = 0;
    while (true) {
        co_await Engine::NextFrame{};
        const auto* reporter = runtime.FindObjectOfType<Engine::PassageReporter>();
        if (reporter == nullptr || reporter->PassagesShown() == logged) {
            continue;
        }
        logged = reporter->PassagesShown();
        Engine::PassageReporter::Report report = reporter->CurrentPassage();
        nlohmann::ordered_json line{
            {"name", report.name}, {"speaker", report.speaker}, {"text", report.text}};
        line["values"] = nlohmann::ordered_json::object();
        for (const auto& [name, shown] : report.values) {
            line["values"][name] = shown;
        }
        Engine::Log::Info("Passage shown: {}",
                          line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
}

}  // namespace

// What the screen reader finds, for the page's scripts (the browser test): the texts, and the buttons with
// where a tap reaches each, in the canvas's pixels. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* NarrativeReadScreen() {
    static std::string text;
    nlohmann::ordered_json screen{{"texts", nlohmann::ordered_json::array()},
                                  {"buttons", nlohmann::ordered_json::array()}};
    if (game) {
        Engine::Runtime& runtime = game->Runtime();
        screen["texts"] = Engine::ScreenReader::Texts(runtime);
        Engine::CanvasScaler scaler(Engine::Screen::Size().x, Engine::Screen::Size().y);
        for (const Engine::ScreenReader::ShownButton& button : Engine::ScreenReader::Buttons(runtime)) {
            if (button.scrolledAway != nullptr) {
                continue;
            }
            Engine::Vector2 at = scaler.ToScreen(button.centre);
            screen["buttons"].push_back({{"caption", button.caption}, {"x", at.x}, {"y", at.y}});
        }
    }
    text = screen.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return text.c_str();
}

int main() {
    static Engine::RealClock clock;
    // The terms and privacy pages open in a new tab.
    static Engine::SystemUrlOpener browser;
    auto created = App::GameSession::Create({.assetsFolder = "/assets",
                                             .dataFolder = "/data",
                                             .settingsFile = {},
                                             .clock = &clock,
                                             // The page has no threads: jobs run between frames.
                                             .workerThreads = 0,
                                             .urlOpener = &browser,
                                             .hotReload = false,
                                             .filesWritten = [] { EM_ASM(Module.syncDataFolder()); }});
    if (!created) {
        return 2;
    }
    game = std::move(created).Value();
    static Engine::SessionScope running(game->Context());
    Engine::Runtime& runtime = game->Runtime();
    runtime.SetTargetFrameRate(60);
    (void)runtime.StartSequence(LogShownPassages(runtime));
    game->Boot();
    if (auto played = Engine::WindowFrontEnd::Run(runtime); !played) {
        Engine::Log::Error(played.ErrorMessage());
        return 2;
    }
    return 0;
}
