// `narrative walk` on a generated story of 10,000 passages, run as the program itself in a process of its
// own, so that its load, its steps, its save and its peak resident memory are what a player's device would
// see. The reported time is one step; the counters are the walk's own figures, the best of the runs (the
// largest for memory), and the load's speed in bytes of story per second.

#include <benchmark/benchmark.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/JsonDocument.h"
#include "tests/support/StoryGenerator.h"

namespace {

constexpr int steps = 200'000;

struct Figures {
    double loadMs = 0;
    double stepUs = 0;
    double saveMs = 0;
    double saveBytes = 0;
    double rssMb = 0;
};

// The last line the program printed, read as the walk's figures.
bool RunWalk(const std::string& story, Figures& figures, std::string& failure) {
    const std::string command = std::string(NARRATIVE_PROGRAM) + " walk --story " + story + " --steps " +
                                std::to_string(steps) + " --seed 1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        failure = "cannot run " + command;
        return false;
    }
    std::string output;
    char buffer[4096];
    while (std::size_t count = fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, count);
    }
    if (pclose(pipe) != 0) {
        failure = command + " failed: " + output;
        return false;
    }
    auto parsed = Engine::JsonDocument::Parse(output, "walk");
    if (!parsed) {
        failure = parsed.ErrorMessage();
        return false;
    }
    Engine::JsonValue root = parsed.Value()->Root();
    auto number = [&](const char* key) { return root[key].GetDouble().value_or(0); };
    figures = {number("load_ms"), number("step_us"), number("save_ms"), number("save_bytes"),
               number("rss_mb")};
    return true;
}

void Walk(benchmark::State& state) {
    const std::string text = Testing::StoryGenerator::Generate(10'000);
    const std::string story = (std::filesystem::current_path() / "walk-bench-story.json").string();
    std::ofstream(story, std::ios::binary) << text;
    Figures best{1e9, 1e9, 1e9, 0, 0};
    for (auto _ : state) {
        Figures run;
        std::string failure;
        if (!RunWalk(story, run, failure)) {
            state.SkipWithError(failure.c_str());
            break;
        }
        state.SetIterationTime(run.stepUs * 1e-6);
        best = {std::min(best.loadMs, run.loadMs), std::min(best.stepUs, run.stepUs),
                std::min(best.saveMs, run.saveMs), run.saveBytes, std::max(best.rssMb, run.rssMb)};
    }
    std::filesystem::remove(story);
    state.counters["load_ms"] = best.loadMs;
    state.counters["load_GB_per_s"] = static_cast<double>(text.size()) / (best.loadMs * 1e6);
    state.counters["step_us"] = best.stepUs;
    state.counters["save_ms"] = best.saveMs;
    state.counters["save_bytes"] = best.saveBytes;
    state.counters["rss_mb"] = best.rssMb;
    state.counters["story_mb"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(Walk)->Iterations(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
