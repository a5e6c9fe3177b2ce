/*
 * Times turning an already parsed story into map text, once for each output format. Both
 * benchmarks share one template that takes the writer as a parameter, so they differ only in that
 * call.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "game/story/ParserJSONToLevel.h"
#include "game/story/StoryGraph.h"
#include "game/story/StoryMapText.h"
#include "tests/support/StoryGenerator.h"

namespace {

// The map command after its parse: the graph, its layout for SVG, and the text of the file.
template <std::string (*Write)(const Game::StoryGraph&)>
void StoryMap(benchmark::State& state) {
    const std::string text = Testing::StoryGenerator::Generate(static_cast<std::size_t>(state.range(0)));
    auto story = Game::ParserJSONToLevel::ParseJSONToLevel(text, "ParsedJSON_New");
    if (!story.Ok()) {
        state.SkipWithError(story.ErrorMessage().c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The graph is rebuilt in each iteration, so its construction and destruction are timed
        // along with the writing. The temporary lives until Write returns.
        const std::string map = Write(Game::StoryGraph(story.Value()));
        bytes = map.size();
        benchmark::DoNotOptimize(map.data());
    }
    // The size of the last map written, as a guide to output volume.
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(StoryMap<&Game::StoryMapText::Svg>)
    ->Name("StoryMapSvg")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StoryMap<&Game::StoryMapText::Dot>)
    ->Name("StoryMapDot")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
