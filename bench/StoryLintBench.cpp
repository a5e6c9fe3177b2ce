#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/DataFolder.h"
#include "engine/save/RealFileSystem.h"
#include "game/persistence/SaveLoader.h"
#include "game/story/ParserJSONToLevel.h"
#include "game/story/StoryLint.h"
#include "tests/support/StoryGenerator.h"

namespace {

// The whole lint of a generated story, the proofs over every path included; the document is parsed once,
// outside the clock, as the command's parse is measured by StoryLoadBench.
void StoryLint(benchmark::State& state) {
    const std::string text = Testing::StoryGenerator::Generate(static_cast<std::size_t>(state.range(0)));
    auto story = Game::ParserJSONToLevel::ParseJSONToLevel(text, "ParsedJSON_New");
    if (!story.Ok()) {
        state.SkipWithError(story.ErrorMessage().c_str());
        return;
    }
    Engine::RealFileSystem files;
    Engine::DataFolder noFolder(std::string(), files);
    const Game::StoryLintContext context{
        .hasPicture = [](std::string_view) { return true; },
        .startData = Game::SaveLoader(noFolder).GetStartData(),
        .infoPassages = nullptr,
    };
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = Game::LintStory(story.Value(), context).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(StoryLint)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
