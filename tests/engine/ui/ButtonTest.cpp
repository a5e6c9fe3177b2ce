/*
 * Sends pointer presses, moves and releases into a small scene and checks which buttons report a
 * click. Each button's listener appends its name to a shared list, so comparing that list checks
 * the receiver, the order and the number of clicks at once. The scene is built once per test in
 * the fixture's constructor, and tests then switch components on and off through the pointers
 * saved there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Vector2;

// Two buttons overlapping in the middle of the canvas: "Back" (300 wide) under "Front" (100 wide), both with
// an image, and a panel that masks "Front" to its left half.
class ButtonTest : public Testing::RuntimeFixture {
protected:
    // The listeners are attached after Build, when the button pointers are set. They capture the
    // fixture, whose click list they fill.
    ButtonTest() {
        Build("Buttons", [&](Engine::Scene& scene) {
            Engine::Object& backObject = scene.CreateObject("Back");
            backObject.Rect().sizeDelta = {300, 300};
            backObject.AddComponent<Engine::Image>();
            back_ = &backObject.AddComponent<Engine::Button>();
            Engine::Object& maskObject = scene.CreateObject("Mask");
            maskObject.Rect().sizeDelta = {100, 100};
            maskObject.Rect().pivot = {1, 0.5f};  // covers 440..540 of x
            mask_ = &maskObject.AddComponent<Engine::RectMask>();
            // Off at the start, so Front can be hit across its full width until a case turns the
            // mask on.
            mask_->enabled = false;
            Engine::Object& frontObject = maskObject.CreateChild("Front");
            // The offset counts from the centre of the mask's rectangle, x 490, not from its pivot
            // at 540. That puts Front's centre at 540, the middle of the canvas.
            frontObject.Rect().anchoredPosition = {50, 0};  // 490..590 of x
            frontImage_ = &frontObject.AddComponent<Engine::Image>();
            front_ = &frontObject.AddComponent<Engine::Button>();
            Engine::Object& captionObject = frontObject.CreateChild("Caption");
            // The caption covers all of Front, so once it catches taps it lies over every point of
            // the button.
            captionObject.Rect().Stretch();
            caption_ = &captionObject.AddComponent<Engine::Label>();
            caption_->text = "Go";
        });
        back_->onClick.AddListener([this] { clicks_.push_back("Back"); });
        front_->onClick.AddListener([this] { clicks_.push_back("Front"); });
    }

    // A frame runs after each stage, so the press, the move and the release are handled one by one
    // instead of being merged into one update.
    void Drag(Vector2 from, Vector2 to) {
        Runtime().Pointer().Press(from);
        Step();
        Runtime().Pointer().Move(to);
        Step();
        Runtime().Pointer().Release(to);
        Step();
    }

    // These point into the scene built by the constructor and own nothing.
    Engine::Button* back_ = nullptr;
    Engine::Button* front_ = nullptr;
    Engine::Image* frontImage_ = nullptr;
    Engine::Label* caption_ = nullptr;
    Engine::RectMask* mask_ = nullptr;
    std::vector<std::string> clicks_;
};

const Vector2 centre{540, 960};
// Back spans x 390..690 and Front begins at 490, so 410 lies on Back alone, while the centre lies
// on both.
const Vector2 backOnly{410, 960};

TEST_F(ButtonTest, TapsReachTheFrontmostButtonOnly) {
    struct Case {
        std::string name;
        std::function<void()> setUp;
        Vector2 tap;
        std::vector<std::string> clicks;
    };
    // The two mask cases tap either side of x 540, where the mask ends: 520 is in Front's visible
    // half, while 570 is in the hidden half and falls through to Back.
    const Case cases[] = {
        {"FrontCoversBack", [] {}, centre, {"Front"}},
        {"BackAloneWhereFrontIsNot", [] {}, backOnly, {"Back"}},
        {"CaptionUnderTheButtonClicksIt", [this] { caption_->raycastTarget = true; }, centre, {"Front"}},
        {"InactiveFrontLetsTheTapThrough",
         [this] { front_->GetObject().SetActive(false); },
         centre,
         {"Back"}},
        {"DisabledFrontButtonStillShowsItsImageWhichBlocks", [this] { front_->enabled = false; }, centre, {}},
        {"FrontWithNothingCatchingTapsLetsThemThrough",
         [this] {
             // Both switches are needed: with the button alone disabled, the image would still
             // catch the tap, as the earlier case shows.
             front_->enabled = false;
             frontImage_->raycastTarget = false;
         },
         centre,
         {"Back"}},
        {"NotInteractableBlocksButNeverClicks", [this] { front_->interactable = false; }, centre, {}},
        {"MaskedPartOfFrontIsNotHit", [this] { mask_->enabled = true; }, Vector2{570, 960}, {"Back"}},
        {"UnmaskedPartOfFrontIsHit", [this] { mask_->enabled = true; }, Vector2{520, 960}, {"Front"}},
        {"OutsideEveryButtonClicksNothing", [] {}, Vector2{100, 100}, {}},
    };
    // All cases share one scene, so whatever a setUp changes must be restored at the end of the
    // loop. A new case that touches another property needs its own reset there.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testCase.setUp();
        Tap(testCase.tap);
        EXPECT_EQ(clicks_, testCase.clicks);
        // Back to the starting scene for the next case.
        clicks_.clear();
        front_->GetObject().SetActive(true);
        front_->enabled = true;
        front_->interactable = true;
        frontImage_->raycastTarget = true;
        caption_->raycastTarget = false;
        mask_->enabled = false;
    }
}

TEST_F(ButtonTest, PressAndReleaseMustBeOnTheSameButton) {
    // The first drag ends on Back and the second ends on Front, so neither the button pressed nor
    // the one released on gets a click by itself.
    Drag(centre, backOnly);
    Drag(backOnly, centre);
    EXPECT_TRUE(clicks_.empty());
    // Sliding off and back on again before the release still clicks.
    Drag(centre, Vector2{560, 970});
    EXPECT_EQ(clicks_, std::vector<std::string>{"Front"});
}

TEST_F(ButtonTest, HoldingDoesNotClickUntilRelease) {
    Runtime().Pointer().Press(centre);
    Step(30);
    EXPECT_TRUE(clicks_.empty());
    Runtime().Pointer().Release(centre);
    Step();
    EXPECT_EQ(clicks_, std::vector<std::string>{"Front"});
    // Further frames after the release must not repeat the click.
    Step(5);
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(ButtonTest, RemovedHandlerIsNotCalledAndHandlersMayRemoveThemselves) {
    int calls = 0;
    Engine::UiEvent<>::Id once = 0;
    // The handler captures the id by reference, so it sees the value assigned here after
    // AddListener returns. It then removes itself while the event is still calling its listeners.
    once = front_->onClick.AddListener([&] {
        ++calls;
        front_->onClick.RemoveListener(once);
    });
    Tap(centre);
    Tap(centre);
    EXPECT_EQ(calls, 1);
    // The fixture's own listener was called on both taps, so removing one handler during a call
    // does not disturb the other.
    EXPECT_EQ(clicks_.size(), 2u);
}

TEST_F(ButtonTest, ButtonAtFindsTheButtonOverAChildThatCatchesTaps) {
    caption_->raycastTarget = true;
    // The caption is what the point hits, yet the answer is the button on its parent.
    EXPECT_EQ(Engine::Button::At(Runtime(), centre), front_);
    EXPECT_EQ(Engine::Button::At(Runtime(), backOnly), back_);
    EXPECT_EQ(Engine::Button::At(Runtime(), Vector2{10, 10}), nullptr);
}

}  // namespace
