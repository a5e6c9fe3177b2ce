// Finding a component by type, as layout, drawing and the screen reader do for every object of every frame:
// one lookup of an exact type, of a base class, and of a type the object lacks, on an object of five
// components; and a walk of a 200-object screen that asks each object for its label, its image and its
// layout group.

#include <benchmark/benchmark.h>

#include "engine/app/Runtime.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int rows = 20;
constexpr int iconsPerRow = 9;

void BuildScreen(Engine::Scene& scene) {
    Engine::Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::Image>();
    Engine::Object& list = canvas.CreateChild("List");
    list.AddComponent<Engine::VerticalLayoutGroup>();
    list.AddComponent<Engine::ContentSizeFitter>();
    for (int row = 0; row < rows; ++row) {
        Engine::Object& line = list.CreateChild("Row");
        line.AddComponent<Engine::Image>();
        line.AddComponent<Engine::HorizontalLayoutGroup>();
        line.CreateChild("Caption").AddComponent<Engine::Label>();
        for (int icon = 0; icon < iconsPerRow - 1; ++icon) {
            line.CreateChild("Icon").AddComponent<Engine::Image>();
        }
    }
    // The object the single lookups ask.
    Engine::Object& panel = scene.CreateObject("Panel");
    panel.AddComponent<Engine::Image>();
    panel.AddComponent<Engine::Label>();
    panel.AddComponent<Engine::RectMask>();
    panel.AddComponent<Engine::ContentSizeFitter>();
    panel.AddComponent<Engine::VerticalLayoutGroup>();
}

class Screen {
public:
    Screen() : runtime_({.clock = &clock_}) {
        Engine::Log::SetConsole(Engine::Log::Console::Off);
        runtime_.BuildScene("Screen", BuildScreen);
        runtime_.Frame();
    }
    Engine::Runtime& Runtime() { return runtime_; }

private:
    Engine::ManualClock clock_;
    Engine::Runtime runtime_;
};

Engine::Object& PanelOf(Engine::Runtime& runtime) {
    return runtime.FindObjectOfType<Engine::RectMask>()->GetObject();
}

template <class T>
void Lookup(benchmark::State& state) {
    Screen screen;
    Engine::Object& panel = PanelOf(screen.Runtime());
    for (auto _ : state) {
        benchmark::DoNotOptimize(panel.GetComponent<T>());
    }
}
BENCHMARK(Lookup<Engine::VerticalLayoutGroup>)->Name("GetComponentExactType");
BENCHMARK(Lookup<Engine::LayoutGroup>)->Name("GetComponentBaseClass");
BENCHMARK(Lookup<Engine::ScrollRect>)->Name("GetComponentMissing");

void UiTreeWalk(benchmark::State& state) {
    Screen screen;
    std::int64_t found = 0;
    std::int64_t objects = 0;
    for (auto _ : state) {
        objects = 0;
        Engine::UiTree::Walk(screen.Runtime(), [&](const Engine::UiTree::Node& node) {
            ++objects;
            found += node.object.GetComponent<Engine::Label>() != nullptr;
            found += node.object.GetComponent<Engine::Image>() != nullptr;
            found += node.object.GetComponent<Engine::LayoutGroup>() != nullptr;
        });
    }
    benchmark::DoNotOptimize(found);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(UiTreeWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
