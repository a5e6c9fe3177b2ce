/*
 * Feeds hand-made SDL events to a SdlEventTranslator and checks what reaches the PointerInput
 * behind it. The fixture's tests go on through the runtime to a button whose clicks are counted,
 * so they need a Step between press and release for the runtime to see both. The mapping test uses
 * a bare PointerInput and checks coordinates alone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/SdlEventTranslator.h"
#include "engine/core/Object.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SdlEvents.h"

namespace {

using Testing::MouseButton;

using Engine::Vector2;

// x and y are fractions of the window, unlike MouseButton's window points: 0.5, 0.5 is the same
// spot as 270, 480 in a 540 x 960 window.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A 200 x 200 button in the middle of the canvas, in a 540 x 960 window (half a pixel per canvas unit).
class SdlEventTranslatorTest : public Testing::RuntimeFixture {
protected:
    SdlEventTranslatorTest() {
        Build("Input", [&](Engine::Scene& scene) {
            Engine::Object& object = scene.CreateObject("Button");
            object.Rect().sizeDelta = {200, 200};
            object.AddComponent<Engine::Image>();
            object.AddComponent<Engine::Button>().onClick.AddListener([this] { ++clicks_; });
        });
        // Needed before any event, since both fractions and points are converted with the window's
        // size.
        translator_.SetWindowSize(540, 960);
    }
    void Feed(const SDL_Event& event) { translator_.Translate(event); }

    Engine::SdlEventTranslator translator_{Runtime().Pointer()};
    int clicks_ = 0;
};

TEST_F(SdlEventTranslatorTest, TouchClicksOnceThoughSdlAlsoReportsItAsAMouse) {
    Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // SDL marks the mouse events it makes from touches with SDL_TOUCH_MOUSEID; counting this one
    // as well would click twice.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
    Step();
    EXPECT_TRUE(Runtime().Pointer().Held());
    Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID));
    Step();
    // The same pair again with no finger down: these events are dropped for their id, not merely
    // because another contact is held.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID));
    Step(2);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(SdlEventTranslatorTest, SecondContactWhileTheFirstIsDownIsIgnored) {
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Step();
    // A second finger far away, and the mouse, come and go while the first finger holds.
    Feed(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.1f));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    Feed(Finger(SDL_FINGERUP, 2, 0.2f, 0.1f));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    Step();
    EXPECT_TRUE(Runtime().Pointer().Held());
    // Still the first finger's place, 270 x 2 and 480 x 2, so neither the second finger nor the
    // mouse moved the pointer.
    EXPECT_EQ(Runtime().Pointer().Position(), (Vector2{540, 960}));
    Feed(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Step();
    EXPECT_EQ(clicks_, 1);
}

TEST_F(SdlEventTranslatorTest, CancelledPressClicksNothing) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
    Step();
    // Drops the press before the pause, so the release that arrives after resuming at the same
    // point has nothing to complete.
    translator_.Cancel();
    Runtime().Pause(true);
    Step();
    Runtime().Pause(false);
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 270, 480));
    Step();
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(Runtime().Pointer().Held());
}

TEST(SdlEventTranslatorMappingTest, WindowPointsBecomeCanvasUnits) {
    struct Case {
        const char* name;
        int windowWidth;
        int windowHeight;
        SDL_Event event;
        Vector2 canvas;
    };
    // The canvas is 1080 x 1920 with y going up, while SDL's y goes down. In the 1000 x 960 window
    // the scale is 960 / 1920 = 0.5, so the canvas takes 540 points and leaves (1000 - 540) / 2 =
    // 230 on each side: x 230 becomes 0. The finger gives 0.25 x 1080 = 270 and (1 - 0.75) x 1920
    // = 480.
    const Case cases[] = {
        {"TopLeftCorner", 540, 960, MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), {0, 1920}},
        {"Centre", 540, 960, MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), {540, 960}},
        {"WideWindowLeavesBarsAtTheSides", 1000, 960, MouseButton(SDL_MOUSEBUTTONDOWN, 230, 960), {0, 0}},
        {"FingerFractionsOfTheWindow", 1080, 1920, Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f), {270, 480}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new input for each case, so PressedThisFrame can't be left over from the one before.
        Engine::PointerInput input;
        Engine::SdlEventTranslator translator(input);
        translator.SetWindowSize(testCase.windowWidth, testCase.windowHeight);
        EXPECT_TRUE(translator.Translate(testCase.event));
        EXPECT_TRUE(input.PressedThisFrame());
        EXPECT_NEAR(input.Position().x, testCase.canvas.x, 0.01);
        EXPECT_NEAR(input.Position().y, testCase.canvas.y, 0.01);
    }
}

}  // namespace
