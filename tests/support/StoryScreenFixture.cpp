/*
 * Sets screen_ inside the callback handed to Build, so a test can use the pointer only after the
 * base class has run it.
 */
#include "tests/support/StoryScreenFixture.h"

namespace Testing {

StoryScreenFixture::StoryScreenFixture() {
    Build("Story", [&](Engine::Scene& scene) {
        screen_ = &FakeStoryScreen::Create(
            scene,
            {{"Start", {"Anna", "Hello <i>there</i>", {{"Go left", "Left"}, {"Go right", "Right"}}}},
             {"Left", {"Boris", "Left it is", {{"Back", "Start"}}}},
             {"Right", {"", "The end", {}}}},
            "Start");
    });
}

}  // namespace Testing
