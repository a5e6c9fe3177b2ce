// The picture cache through a whole play-through of each shipped story, as its first recorded play-through
// taps it, drawn offscreen at the window's default 540 x 960 five times a second of game time (so each
// passage and the transitions between them are drawn) with the default budget. Counters: the cache's peak in
// megabytes, the pictures rasterised, and the process's peak resident memory so far (the program and its
// libraries included).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/DataFolder.h"
#include "engine/app/Runtime.h"
#include "engine/app/ScreenDriver.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlPictureDecoder.h"
#include "engine/save/RealFileSystem.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Screen.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/TempDirectory.h"

namespace {

constexpr int screenWidth = 540;
constexpr int screenHeight = 960;
constexpr int framesBetweenDraws = 12;

const std::filesystem::path source = NARRATIVE_SOURCE_DIR;

// The shipped content with `story` in the place of the story the boot loads when no remote value is set, as
// the recorded play-throughs play it.
class Content {
public:
    explicit Content(const std::string& story) {
        std::filesystem::copy(source / "assets", folder_.Path(), std::filesystem::copy_options::recursive);
        for (const char* kind : {"ParsedJSON", "JSON_Info"}) {
            std::filesystem::copy_file(source / "assets/story" / (std::string(kind) + "_" + story + ".json"),
                                       folder_.Path() / "story" / (std::string(kind) + "_Old.json"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    Testing::TempDirectory folder_;
};

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PlayThrough(benchmark::State& state, const std::string& story) {
    Engine::Log::SetConsole(Engine::Log::Console::Off);
    Content content(story == "old" ? "Old" : "New");
    std::ifstream script(source / "tests/app/playthroughs" / story / "00.script");
    std::vector<std::string> taps;
    for (std::string line; std::getline(script, line);) {
        taps.push_back(line);
    }
    std::size_t peakBytes = 0;
    std::int64_t rasterised = 0;
    for (auto _ : state) {
        Testing::ScopedSession session;
        Testing::TempDirectory folder;
        Engine::RealFileSystem files;
        Engine::DataFolder data(folder.Path().string(), files);
        Engine::Settings settings;
        Engine::ManualClock clock;
        Engine::Runtime runtime({.clock = &clock, .dataFolder = &data, .settings = &settings});
        Engine::Screen::SetSize({screenWidth, screenHeight});
        if (auto opened = runtime.Assets().Open(content.Path()); !opened) {
            throw std::runtime_error(opened.ErrorMessage());
        }
        runtime.Assets().SetPictureDecoder(std::make_shared<Engine::SdlPictureDecoder>());
        Game::RegisterScenes(runtime.Assets());
        auto offscreen = Engine::OffscreenRenderer::Create(screenWidth, screenHeight);
        if (!offscreen) {
            throw std::runtime_error(offscreen.ErrorMessage());
        }
        Engine::OffscreenRenderer& renderer = *offscreen.Value();
        Engine::DrawList list;
        int frame = 0;
        auto draw = [&] {
            if (++frame % framesBetweenDraws == 0) {
                Engine::DrawListBuilder::Build(runtime, list);
                renderer.Draw(list);
                peakBytes = std::max(peakBytes, renderer.Pictures().Bytes());
            }
        };
        (void)runtime.LoadScene("Boot");
        Engine::ScreenDriver driver(runtime);
        for (const std::string& caption : taps) {
            if (auto tapped = driver.TapCaptionWhenStill(caption, 30, draw); !tapped) {
                state.SkipWithError(tapped.ErrorMessage().c_str());
                return;
            }
        }
        driver.Settle(draw);
        rasterised = renderer.PictureRasterisations();
        runtime.Quit();
    }
    state.counters["taps"] = static_cast<double>(taps.size());
    state.counters["cache_peak_mb"] = static_cast<double>(peakBytes) / (1 << 20);
    state.counters["rasterised"] = static_cast<double>(rasterised);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

void PlayThroughOld(benchmark::State& state) {
    PlayThrough(state, "old");
}
BENCHMARK(PlayThroughOld)->Unit(benchmark::kMillisecond)->Iterations(1);

void PlayThroughNew(benchmark::State& state) {
    PlayThrough(state, "new");
}
BENCHMARK(PlayThroughNew)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
