// One frame of a busy screen: 200 UI elements (images and labels), 20 of them labels, in layout groups, with
// one bar that moves every frame. The CPU side (update, layout, draw list) and a whole offscreen frame at the
// window's default 540 x 960 are timed apart. Labels keep their text, so after the first frame no text may be
// rasterised again: the counter "text_rasterised" must stay 0.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/FrameMeasures.h"
#include "engine/app/Runtime.h"
#include "engine/assets/Picture.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SdlPictureDecoder.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int screenWidth = 540;
constexpr int screenHeight = 960;
constexpr int rows = 19;
constexpr int iconsPerRow = 8;
constexpr int hudIcons = 6;

// One of the game's own pictures, opened as the asset catalogue opens it: the renderer rasterises it at the
// size it is drawn.
std::shared_ptr<Engine::Picture> GamePicture(const std::string& file) {
    std::ifstream input(std::string(NARRATIVE_SOURCE_DIR) + "/assets/pictures/" + file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    auto decoded = Engine::SdlPictureDecoder().Open(bytes, file);
    if (!decoded) {
        throw std::runtime_error(decoded.ErrorMessage());
    }
    return std::make_shared<Engine::Picture>(std::move(decoded).Value());
}

// Moves a filled bar every frame, so each frame has real work to update and draw.
class MovingBar final : public Engine::Component {
public:
    Engine::Image* fill = nullptr;

protected:
    void Update(const Engine::FrameTime& time) override {
        fill->fillAmount = 0.5f + 0.5f * std::sin(static_cast<float>(time.time));
    }
};

Engine::Object& Place(Engine::Object& object, Engine::Vector2 anchor, Engine::Vector2 size) {
    object.Rect().SetAnchors(anchor);
    object.Rect().sizeDelta = size;
    return object;
}

void BuildScreen(Engine::Scene& scene) {
    auto background = GamePicture("backgrounds/cafe.svg");
    auto badge = GamePicture("animations/plus_money_0.svg");

    Engine::Object& canvas = scene.CreateObject("Canvas");
    canvas.Rect().Stretch();
    canvas.AddComponent<Engine::Image>().sprite = background;

    Engine::Object& hud = Place(canvas.CreateChild("Hud"), {0.5f, 0.97f}, {1040, 90});
    auto& hudGroup = hud.AddComponent<Engine::HorizontalLayoutGroup>();
    hudGroup.spacing = 12;
    hudGroup.childAlignment = Engine::Alignment::MiddleCenter;
    for (int i = 0; i < hudIcons; ++i) {
        Place(hud.CreateChild("HudIcon"), {0.5f, 0.5f}, {80, 80}).AddComponent<Engine::Image>().sprite =
            badge;
    }
    Engine::Object& title = Place(canvas.CreateChild("Title"), {0.5f, 0.91f}, {1000, 80});
    auto& titleLabel = title.AddComponent<Engine::Label>();
    titleLabel.text = "<b>Глава 3</b>: the night shift";
    titleLabel.fontSize = 56;
    titleLabel.horizontalAlignment = Engine::Label::HorizontalAlignment::Center;

    Engine::Object& list = Place(canvas.CreateChild("List"), {0.5f, 0.45f}, {1040, 1600});
    auto& listGroup = list.AddComponent<Engine::VerticalLayoutGroup>();
    listGroup.spacing = 6;
    listGroup.padding = {10, 10, 10, 10};
    for (int row = 0; row < rows; ++row) {
        Engine::Object& line = Place(list.CreateChild("Row"), {0.5f, 0.5f}, {1020, 76});
        line.AddComponent<Engine::Image>().color = {0.1f, 0.1f, 0.2f, 0.6f};
        auto& lineGroup = line.AddComponent<Engine::HorizontalLayoutGroup>();
        lineGroup.spacing = 8;
        lineGroup.padding = {12, 12, 6, 6};
        lineGroup.childAlignment = Engine::Alignment::MiddleLeft;
        auto& label =
            Place(line.CreateChild("Caption"), {0.5f, 0.5f}, {380, 64}).AddComponent<Engine::Label>();
        label.text = "Row " + std::to_string(row + 1) + ": <color=#FFD080>подписчики</color> " +
                     std::to_string((row + 1) * 1250);
        label.fontSize = 34;
        label.verticalAlignment = Engine::Label::VerticalAlignment::Middle;
        for (int icon = 0; icon < iconsPerRow; ++icon) {
            Place(line.CreateChild("Icon"), {0.5f, 0.5f}, {64, 64}).AddComponent<Engine::Image>().sprite =
                badge;
        }
    }

    Engine::Object& bar = Place(canvas.CreateChild("Bar"), {0.5f, 0.03f}, {760, 40});
    bar.AddComponent<Engine::Image>().color = {0, 0, 0, 0.5f};
    Engine::Object& fillObject = bar.CreateChild("Fill");
    fillObject.Rect().Stretch();
    auto& fill = fillObject.AddComponent<Engine::Image>();
    fill.color = {1, 0.7f, 0.3f, 1};
    fill.type = Engine::Image::Type::Filled;
    bar.AddComponent<MovingBar>().fill = &fill;
}

// The screen on a manual clock, built and run for one frame so that layouts and caches are warm.
class UiFrame {
public:
    UiFrame() : runtime_({.clock = &clock_}) {
        Engine::Log::SetConsole(Engine::Log::Console::Off);
        Engine::Screen::SetSize({screenWidth, screenHeight});
        runtime_.BuildScene("Busy", BuildScreen);
        CpuFrame();
    }

    // Update, layout and the draw list.
    const Engine::DrawList& CpuFrame() {
        runtime_.Frame();
        Engine::DrawListBuilder::Build(runtime_, list_);
        return list_;
    }

    void SetCounters(benchmark::State& state) const {
        state.counters["elements"] = static_cast<double>(runtime_.FindObjectsOfType<Engine::Image>().size() +
                                                         runtime_.FindObjectsOfType<Engine::Label>().size());
        state.counters["labels"] = static_cast<double>(runtime_.FindObjectsOfType<Engine::Label>().size());
        state.counters["draw_commands"] = static_cast<double>(list_.Commands().size());
    }

private:
    Engine::ManualClock clock_;
    Engine::Runtime runtime_;
    Engine::DrawList list_;
};

void UiFrameCpu(benchmark::State& state) {
    Bench::MeasureCpuFrames<UiFrame>(state);
}
BENCHMARK(UiFrameCpu)->Unit(benchmark::kMicrosecond);

void UiFrameOffscreen(benchmark::State& state) {
    Bench::MeasureOffscreenFrames<UiFrame>(state, screenWidth, screenHeight);
}
BENCHMARK(UiFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
