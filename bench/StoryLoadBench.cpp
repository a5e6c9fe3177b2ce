#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/json/JsonDocument.h"
#include "game/story/ParserJSONToLevel.h"
#include "tests/support/StoryGenerator.h"

namespace {

// Throwing a result away is not part of loading (the game keeps its story for the whole run), so it
// happens with the clock stopped. The next load still pays for fresh memory, as the one real load does.
template <class T>
void DiscardUntimed(benchmark::State& state, std::optional<T>& result) {
    state.PauseTiming();
    result.reset();
    state.ResumeTiming();
}

void SetThroughput(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["bytes_per_passage"] =
        static_cast<double>(text.size()) / static_cast<double>(state.range(0));
}

// Loading the story document at start-up: parse the whole text and index its passages by name.
void StoryLoad(benchmark::State& state) {
    const std::string text = Testing::StoryGenerator::Generate(static_cast<std::size_t>(state.range(0)));
    std::optional<Engine::Result<Game::ParsedStory>> story;
    for (auto _ : state) {
        story.emplace(Game::ParserJSONToLevel::ParseJSONToLevel(text, "ParsedJSON_New"));
        if (!story->Ok()) {
            state.SkipWithError(story->ErrorMessage().c_str());
            break;
        }
        benchmark::DoNotOptimize(*story);
        DiscardUntimed(state, story);
    }
    SetThroughput(state, text);
}
BENCHMARK(StoryLoad)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// The parse alone, to tell its share from the indexing's.
void StoryParse(benchmark::State& state) {
    const std::string text = Testing::StoryGenerator::Generate(static_cast<std::size_t>(state.range(0)));
    std::optional<Engine::Result<std::shared_ptr<const Engine::JsonDocument>>> document;
    for (auto _ : state) {
        document.emplace(Engine::JsonDocument::Parse(text, "ParsedJSON_New"));
        benchmark::DoNotOptimize(*document);
        DiscardUntimed(state, document);
    }
    SetThroughput(state, text);
}
BENCHMARK(StoryParse)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
