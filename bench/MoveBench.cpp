// One whole move on a 10,000-passage story with the saved-data store at 10,000 keys: from SetLevel (passage
// resolution, charges) through every stage of the passage transition (saving into the store, pictures,
// text, choices, score values, panels, accounting), with time stepped on the manual clock.
//
// Animations make a move last seconds, and most of those frames only wait. The time reported (manual time)
// is the move's own work: the SetLevel call and the frames in which a staged step resumes or a load
// completes. Frames in which nothing of the move runs are stepped with the clock stopped; the CPU column
// covers everything, idle frames included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/GrownStore.h"
#include "bench/HeadlessStage.h"
#include "engine/base/JobQueue.h"
#include "engine/sequence/Scheduler.h"
#include "game/persistence/SaveLoader.h"
#include "tests/support/StoryGenerator.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::SaveLoader;
using Game::Value;

// After the transition the choice panel slides up (0.5 s) and the panels fit their contents (0.2 s after a
// frame); a little more than that is stepped before the next move, as a player reads.
constexpr int framesAfterTransition = 45;
constexpr std::int32_t plenty = 1'000'000'000;

class Player {
public:
    explicit Player(Bench::HeadlessStage& headless) : headless_(headless) {}

    // The next passage: one of the current passage's choices, or a new play-through after the ending.
    std::string NextMove() {
        std::vector<std::string> targets;
        auto& controller = headless_.Controller();
        for (Engine::JsonValue link :
             controller.levelsData->GetLevel(controller.currentLevel).Value()["links"].GetElements()) {
            targets.emplace_back(link["link"].GetString());
        }
        if (targets.empty()) {
            return "Start";
        }
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return targets[(state_ >> 33) % targets.size()];
    }

    // Runs one frame; its time counts when something of the move resumes in it.
    void Frame() {
        Engine::Runtime& runtime = headless_.Runtime();
        bool busy = runtime.Sequences().ResumesBy(headless_.NextFrameTime()) || runtime.Jobs().HasWork();
        if (!busy) {
            runtime.Frame();
            ++idleFrames;
            return;
        }
        const auto begin = Clock::now();
        runtime.Frame();
        busy_ += Clock::now() - begin;
        ++busyFrames;
    }

    // Moves and steps until the move's transition and the panel animations after it are over; the move's
    // own time in seconds.
    double Move(const std::string& target) {
        busy_ = {};
        auto& controller = headless_.Controller();
        const auto begin = Clock::now();
        const bool moved = controller.SetLevel(target);
        busy_ += Clock::now() - begin;
        if (!moved) {
            ++refused;
        }
        while (controller.TransitionRunning()) {
            Frame();
        }
        for (int i = 0; i < framesAfterTransition; ++i) {
            Frame();
        }
        return std::chrono::duration<double>(busy_).count();
    }

    std::int64_t busyFrames = 0;
    std::int64_t idleFrames = 0;
    std::int64_t refused = 0;

private:
    Bench::HeadlessStage& headless_;
    Clock::duration busy_{};
    std::uint64_t state_ = 7;
};

Testing::Stage::Options GeneratedStoryPictures() {
    Testing::Stage::Options options;
    options.pictures = {"bg_office", "bg_street", "bg_flat", "bg_cafe", "bg_studio",
                        "anna",      "boris",     "viktor",  "editor"};
    return options;
}

void Move(benchmark::State& state) {
    Bench::HeadlessStage headless(GeneratedStoryPictures());
    headless.Stage().LoadStory(Testing::StoryGenerator::Generate(10'000));
    Bench::FillStore(*headless.Stage().saveLoader);
    SaveLoader::AddToSavedData("LaunchFirstTime", Value(false));
    SaveLoader::AddToSavedData("review", Value(true));  // the one review request is not a move's cost
    auto& controller = headless.Controller();
    controller.Init();
    controller.InitGame();
    while (controller.TransitionRunning()) {
        headless.Runtime().Frame();
    }

    Player player(headless);
    for (auto _ : state) {
        // The player can afford every choice, so each iteration is a whole move.
        controller.money = plenty;
        controller.diamonds = plenty;
        state.SetIterationTime(player.Move(player.NextMove()));
    }
    const auto moves = static_cast<double>(state.iterations());
    state.counters["busy_frames"] = static_cast<double>(player.busyFrames) / moves;
    state.counters["idle_frames"] = static_cast<double>(player.idleFrames) / moves;
    state.counters["refused"] = static_cast<double>(player.refused);
    state.counters["store_keys"] = static_cast<double>(SaveLoader::GetFromSavedData()->Size());
}
BENCHMARK(Move)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
