// One frame of the game scene as a player sees it: the shipped story's first passage after the welcome panel,
// with its background, character, text panel, name plate, choices and HUD, at the window's default
// 540 x 960, once it has settled (nothing moves, nothing is due). The CPU side (update, layout, draw list)
// and a whole offscreen frame are timed apart; the text does not change between frames, so
// "text_rasterised" must stay 0, and a settled screen keeps its draw list: "lists_made" stays 0.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/FrameMeasures.h"
#include "engine/app/DataFolder.h"
#include "engine/app/Runtime.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SdlPictureDecoder.h"
#include "engine/save/RealFileSystem.h"
#include "engine/time/ManualClock.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenReader.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/TempDirectory.h"

namespace {

constexpr int screenWidth = 540;
constexpr int screenHeight = 960;

// The game booted from a fresh data folder on a manual clock and taken to a passage by tapping its buttons.
class GameFrame {
public:
    GameFrame() : runtime_({.clock = &clock_, .dataFolder = &data_, .settings = &settings_}) {
        Engine::Log::SetConsole(Engine::Log::Console::Off);
        Engine::Screen::SetSize({screenWidth, screenHeight});
        Engine::AssetCatalogue& assets = runtime_.Assets();
        if (auto opened = assets.Open(std::string(NARRATIVE_SOURCE_DIR) + "/assets"); !opened) {
            throw std::runtime_error(opened.ErrorMessage());
        }
        assets.SetPictureDecoder(std::make_shared<Engine::SdlPictureDecoder>());
        Game::RegisterScenes(assets);
        (void)runtime_.LoadScene("Boot");
        runtime_.RunSeconds(4);
        Tap("Agree");
        for (int frame = 0; frame < 60 * 60 && runtime_.NextWake(); ++frame) {
            CpuFrame();
        }
        if (runtime_.NextWake()) {
            throw std::runtime_error("the passage never settled");
        }
        CpuFrame();
        made_ = 0;
    }
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;

    const Engine::DrawList& CpuFrame() {
        runtime_.Frame();
        if (Engine::DrawListBuilder::Build(runtime_, list_)) {
            ++made_;
        }
        return list_;
    }

    void SetCounters(benchmark::State& state) const {
        state.counters["labels"] = static_cast<double>(runtime_.FindObjectsOfType<Engine::Label>().size());
        state.counters["draw_commands"] = static_cast<double>(list_.Commands().size());
        state.counters["lists_made"] = static_cast<double>(made_);
    }

private:
    void Tap(const std::string& caption) {
        for (const auto& button : Engine::ScreenReader::Buttons(runtime_)) {
            if (button.caption == caption) {
                runtime_.Pointer().Press(button.centre);
                runtime_.Frame();
                runtime_.Pointer().Release(button.centre);
                runtime_.RunSeconds(4);
                return;
            }
        }
        throw std::runtime_error("no button \"" + caption + "\" on the screen");
    }

    Testing::ScopedSession session_;  // a fresh store, as a new player's
    Testing::TempDirectory folder_;
    Engine::RealFileSystem files_;
    Engine::DataFolder data_{folder_.Path().string(), files_};
    Engine::Settings settings_;
    Engine::ManualClock clock_;
    Engine::Runtime runtime_;
    Engine::DrawList list_;
    int made_ = 0;  // frames whose draw list changed
};

void GameSceneFrameCpu(benchmark::State& state) {
    Bench::MeasureCpuFrames<GameFrame>(state);
}
BENCHMARK(GameSceneFrameCpu)->Unit(benchmark::kMicrosecond);

void GameSceneFrameOffscreen(benchmark::State& state) {
    Bench::MeasureOffscreenFrames<GameFrame>(state, screenWidth, screenHeight);
}
BENCHMARK(GameSceneFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
