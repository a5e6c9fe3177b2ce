#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"

namespace Bench {

// The two measures of a screen's frame. `Frame` is made fresh for a run and offers `CpuFrame()` (update,
// layout and the draw list, returning the list) and `SetCounters(state)`.

template <class Frame>
void MeasureCpuFrames(benchmark::State& state) {
    Frame frame;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame.CpuFrame().Commands().data());
    }
    frame.SetCounters(state);
}

// Whole frames drawn offscreen at width x height. Labels keep their text, so after the first frame nothing
// may be rasterised again: the counter "text_rasterised" must stay 0.
template <class Frame>
void MeasureOffscreenFrames(benchmark::State& state, int width, int height) {
    Frame frame;
    auto created = Engine::OffscreenRenderer::Create(width, height);
    if (!created) {
        state.SkipWithError(created.ErrorMessage().c_str());
        return;
    }
    std::unique_ptr<Engine::OffscreenRenderer> renderer = std::move(created).Value();
    renderer->Draw(frame.CpuFrame());
    std::int64_t rasterised = renderer->TextRasterisations();
    for (auto _ : state) {
        renderer->Draw(frame.CpuFrame());
    }
    frame.SetCounters(state);
    state.counters["text_rasterised"] = static_cast<double>(renderer->TextRasterisations() - rasterised);
}

}  // namespace Bench
