// One tap as `narrative run` plays it, on a generated story of 10,000 passages with the shipped pictures: the
// choice found among the buttons on the screen, the press and the release, then 3 seconds of play (as the
// recorded play-throughs run) and the wait until the screen has settled, with the passage shown written as
// its JSON line. The player picks a choice at random and can always pay for it; a choice that opens the
// preview of what it buys is taken with the preview's "Pick".
//
// A tap lasts a few seconds of game time, and most of those frames only wait for an animation or for the
// settle time to pass. The time reported (manual time) leaves those frames aside: it is the tap's whole time
// less its frames at the cost of a frame in which nothing happens, measured on the settled screen before the
// taps. The counter "whole_us" is the tap with every frame; "frames" the frames it ran.
//
// Each passage shown is saved, flushed to the disk. HeadlessTap/0 keeps the game's data folder in the
// system's temporary folder, so its time holds those flushes; HeadlessTap/1 keeps it in memory (/dev/shm,
// where the system has it), where a flush costs nothing, which leaves the tap's own work.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/app/ScriptedFrontEnd.h"
#include "engine/base/Log.h"
#include "engine/base/SessionScope.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/ScreenReader.h"
#include "game/story/NewMainViewController.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/StoryGenerator.h"
#include "tests/support/TempDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int32_t plenty = 1'000'000'000;
constexpr int idleFramesMeasured = 600;

// The preview documents the generated story's choices link to ("info_0" to "info_49").
std::string InfoDocument() {
    std::string info = "{\"passages\": [";
    for (int i = 0; i < 50; ++i) {
        const std::string number = std::to_string(i);
        info += (i == 0 ? "{\"name\": \"info_" : ", {\"name\": \"info_") + number +
                "\", \"text\": \"(set: $Title= Option " + number +
                ")(set: $Image= info_catering)(set: $Cost= Free)(set: $What you get= Something new)\"}";
    }
    return info + "]}";
}

// A data folder in memory, removed with everything in it at destruction; in the temporary folder where the
// system has no memory file system.
class MemoryFolder {
public:
    MemoryFolder() {
        std::string pattern =
            std::filesystem::is_directory("/dev/shm")
                ? "/dev/shm/narrative-tap-XXXXXX"
                : (std::filesystem::temp_directory_path() / "narrative-tap-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~MemoryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void HeadlessTap(benchmark::State& state) {
    Engine::Log::SetConsole(Engine::Log::Console::Off);
    Testing::ContentFolder content;
    content.Text("ParsedJSON_Old", Testing::StoryGenerator::Generate(10'000))
        .Text("JSON_Info_Old", InfoDocument());
    content.Write();
    // No remote values and no analytics server: nothing waits for the network.
    std::ofstream(content.Path() / "settings.json")
        << R"({"remote_config_url": "", "analytics_endpoint": ""})";
    Testing::TempDirectory onDisk;
    MemoryFolder inMemory;
    const std::filesystem::path& data = state.range(0) == 0 ? onDisk.Path() : inMemory.Path();
    Engine::ManualClock clock;
    auto created = App::GameSession::Create(
        {.assetsFolder = content.Path(), .dataFolder = data, .settingsFile = {}, .clock = &clock});
    if (!created) {
        state.SkipWithError(created.ErrorMessage().c_str());
        return;
    }
    std::unique_ptr<App::GameSession> game = std::move(created).Value();
    Engine::SessionScope running(game->Context());
    Engine::Runtime& runtime = game->Runtime();
    game->Boot();
    std::ostringstream passages;
    Engine::ScriptedFrontEnd front(runtime, passages, {.taps = {}, .seconds = 3, .settle = {}});
    front.Start();
    if (auto agreed = front.Play({.caption = "Agree"}); !agreed) {
        state.SkipWithError(agreed.ErrorMessage().c_str());
        return;
    }

    const auto idleBegin = Clock::now();
    for (int i = 0; i < idleFramesMeasured; ++i) {
        runtime.Frame();
    }
    const double idleFrame = Seconds(Clock::now() - idleBegin) / idleFramesMeasured;

    std::uint64_t random = 7;
    double whole = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto* controller = runtime.FindObjectOfType<Game::NewMainViewController>();
        if (controller == nullptr) {
            state.SkipWithError("the game scene is not shown");
            return;
        }
        controller->money = plenty;
        controller->diamonds = plenty;
        Engine::ScriptedOptions::Tap tap;
        std::vector<Engine::ScreenReader::ShownButton> buttons = Engine::ScreenReader::Buttons(runtime);
        std::vector<int> choices;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].caption == "Pick") {
                tap.caption = "Pick";
            } else if (buttons[i].caption != "Menu") {
                choices.push_back(static_cast<int>(i) + 1);
            }
        }
        if (tap.caption.empty() && !choices.empty()) {
            random = random * 6364136223846793005ULL + 1442695040888963407ULL;
            tap.pick = choices[(random >> 33) % choices.size()];
        }
        const std::int64_t framesBefore = runtime.Time().frameCount;
        const auto begin = Clock::now();
        auto played = front.Play(tap);
        const double spent = Seconds(Clock::now() - begin);
        if (!played) {
            state.SkipWithError(played.ErrorMessage().c_str());
            return;
        }
        const std::int64_t ran = runtime.Time().frameCount - framesBefore;
        frames += ran;
        whole += spent;
        state.SetIterationTime(std::max(spent - static_cast<double>(ran) * idleFrame, 0.0));
    }
    game->Quit();
    const auto taps = static_cast<double>(state.iterations());
    state.counters["whole_us"] = whole / taps * 1e6;
    state.counters["frames"] = static_cast<double>(frames) / taps;
    state.counters["idle_frame_us"] = idleFrame * 1e6;
    std::string lines = passages.str();
    state.counters["passages_per_tap"] =
        static_cast<double>(std::count(lines.begin(), lines.end(), '\n')) / taps;
}
BENCHMARK(HeadlessTap)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
