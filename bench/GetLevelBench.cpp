// Resolving one passage with ten conditional blocks against a saved-data store grown to 10,000 keys: the
// step that every move and every resume begins with.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/GrownStore.h"
#include "bench/HeadlessStage.h"
#include "game/persistence/SaveLoader.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Game::SaveLoader;
using Game::Value;

// The blocks a long story writes: a choice among values of "you" with an "else" fallback, outfits, flags
// tested in pairs, a block without conditions, and blocks that set pictures and costs.
std::string TenBlockStory() {
    Testing::StoryBuilder story;
    auto passage = story.Passage("Party")
                       .Text("Музыка гремит, и все смотрят на дверь.")
                       .Set("type", "right")
                       .Set("character", "anna")
                       .Set("speaking_character", "Анна")
                       .Set("background", "bg_flat")
                       .Set("money", -50)
                       .Link("Войти", "Hall")
                       .Link("Уйти", "Street");
    passage.If()
        .Condition("you", "girl")
        .Text(" Анна машет тебе рукой.")
        .Set("character", "anna_happy")
        .Done();
    passage.If().Condition("you", "boy").Text(" Анна делает вид, что не видит тебя.").Done();
    passage.If().Condition("you", "other").Text(" Анна улыбается.").Done();
    passage.If().Condition("clothes", "default").Text(" Твой наряд никого не удивил.").Done();
    passage.If().Condition("clothes", "evening_dress_red").Set("audience", 100).Done();
    passage.If()
        .Condition({{"met_ch3_0", "yes"}, {"seen_ch3_9", true}})
        .Set("background", "bg_studio")
        .Done();
    passage.If()
        .Condition("met_ch7_10", "yes")
        .Condition("choice_ch7_5", 2)
        .Text(" Снова этот вечер.")
        .Done();
    passage.If().Text(" Где-то звонит телефон.").Done();
    passage.If().Condition("score_ch0_6", 217).Set("diamonds", -1).Done();
    passage.If()
        .Condition("place_ch9_1", "coffee_shop_night")
        .Set("rating", 5)
        .Link("Позвонить", "Call")
        .Done();
    passage.Else().Text("Никто не заметил, как ты вошла.").Done();
    return story.Build();
}

void GetLevel(benchmark::State& state) {
    Bench::HeadlessStage headless;
    headless.Stage().LoadStory(TenBlockStory());
    Bench::FillStore(*headless.Stage().saveLoader);
    SaveLoader::AddToSavedData("you", Value(std::string("girl")));
    auto& controller = headless.Controller();
    for (auto _ : state) {
        if (!controller.GetLevel("Party")) {
            state.SkipWithError("the passage is missing");
        }
        benchmark::DoNotOptimize(controller.level);
    }
    state.counters["store_keys"] = static_cast<double>(SaveLoader::GetFromSavedData()->Size());
    state.counters["level_keys"] = static_cast<double>(controller.level.values.Size());
}
BENCHMARK(GetLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
