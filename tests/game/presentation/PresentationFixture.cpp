/*
 * Gives presentation tests a runtime whose picture catalogue is written to a temporary directory
 * and opened before the test body runs. CataloguePicture and FramesUntilDone both step that
 * runtime, so whatever else is running in it moves on too.
 */
#include "tests/game/presentation/PresentationFixture.h"

#include <fstream>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Scheduler.h"
#include "tests/support/OnePixelDecoder.h"

namespace Testing {

PresentationFixture::PresentationFixture() {
    // Each stream is a temporary, flushed and closed at its semicolon, so the files are complete
    // before Open reads the directory.
    std::ofstream(content_.File("catalogue.json"))
        << R"({"text": {}, "pictures": {"smile": "smile.png", "frown": "frown.png", "broken": "broken.png"}})";
    std::ofstream(content_.File("smile.png")) << "smile";
    std::ofstream(content_.File("frown.png")) << "frown";
    std::ofstream(content_.File("broken.png")) << "broken";
    auto& assets = Runtime().Assets();
    auto opened = assets.Open(content_.Path());
    EXPECT_TRUE(opened.Ok()) << opened.ErrorMessage();
    assets.SetPictureDecoder(std::make_shared<OnePixelDecoder>());
}

std::shared_ptr<const Engine::Picture> PresentationFixture::MakePicture(const std::string& name) {
    auto picture = std::make_shared<Engine::Picture>();
    picture->name = name;
    return picture;
}

std::shared_ptr<const Engine::Picture> PresentationFixture::CataloguePicture(const std::string& key) {
    auto load = Runtime().Assets().LoadPicture(key);
    while (!load.IsDone()) {
        Step();
    }
    EXPECT_TRUE(load.Get().Ok()) << key;
    return load.Get().Ok() ? load.Get().Value() : nullptr;
}

int PresentationFixture::FramesUntilDone(Engine::Task<> task) {
    Engine::SequenceHandle handle = Runtime().StartSequence(std::move(task));
    int frames = 0;
    // The cap keeps a task that never ends from hanging the test; such a task returns 1000.
    while (handle.IsRunning() && frames < 1000) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(handle.Failed());
    return frames;
}

float PresentationFixture::Eased(float from, float to, Engine::Ease ease, int elapsed, int frames) {
    // The casts keep the fraction: 15 of 30 frames is 0.5, where integers would give 0. `frames`
    // must not be 0.
    return from +
           (to - from) * Engine::Evaluate(ease, static_cast<float>(elapsed) / static_cast<float>(frames));
}

}  // namespace Testing
