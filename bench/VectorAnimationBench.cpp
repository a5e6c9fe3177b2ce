#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/VectorAnimation.h"

namespace {

// The shipped sales burst, which plays over the stage on the main thread: one frame drawn into a picture at
// the pixel size of its rectangle on a 540 x 960 window (480) and on a 2x screen (960).
std::shared_ptr<Engine::VectorAnimation> SalesBurst() {
    std::ifstream file(std::string(NARRATIVE_SOURCE_DIR) + "/assets/pictures/animations/sales_burst.json");
    std::ostringstream text;
    text << file.rdbuf();
    return Engine::VectorAnimation::Parse(text.str(), "SalesBurst").Value();
}

void RenderFrame(benchmark::State& state) {
    const auto animation = SalesBurst();
    const auto size = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(animation->RenderFrame(frame, size, size));
        frame = (frame + 1) % animation->FrameCount();
    }
}
BENCHMARK(RenderFrame)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond);

}  // namespace
