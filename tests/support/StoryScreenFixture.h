#pragma once

#include "tests/support/FakeStoryScreen.h"
#include "tests/support/RuntimeFixture.h"

namespace Testing {

// A runtime showing a three-passage story on a FakeStoryScreen: "Start" (Anna, two choices), "Left" (Boris,
// back to the start) and "Right" (no speaker, no choices: an ending).
class StoryScreenFixture : public RuntimeFixture {
protected:
    StoryScreenFixture();

    FakeStoryScreen* screen_ = nullptr;
};

}  // namespace Testing
