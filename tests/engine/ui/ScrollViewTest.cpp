/*
 * Drives scroll views with simulated drags and timed steps, and checks where the content ends up
 * and which events fire. MakeView builds a viewport over a row of panels 1080 wide, keeps the
 * content in content_, and has each panel's button record its index in clicked_. Drags are given
 * in screen pixels, with {540, 960} at the centre, while panel positions are read in world units,
 * where x = 0 is the centre. The plain view is checked for clamping and clicks; the snapping view
 * also needs Advance to run its glide before its final position and events can be checked.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/SnappingScrollView.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Vector2;

// A full-width viewport, 600 tall, in the middle of the canvas; its content lines up panels as wide as the
// screen, each holding a button.
class ScrollViewTest : public Testing::RuntimeFixture {
protected:
    // The view type is a parameter so that the plain and the snapping view run over the same
    // scene. Zero panels is allowed and gives content with no width and no children.
    template <class View>
    View& MakeView(int panels) {
        View* view = nullptr;
        Build("Scroll", [&](Engine::Scene& scene) {
            Engine::Object& viewport = scene.CreateObject("Viewport");
            viewport.Rect().anchorMin = {0, 0.5f};
            viewport.Rect().anchorMax = {1, 0.5f};
            viewport.Rect().sizeDelta = {0, 600};
            viewport.AddComponent<Engine::Image>();
            viewport.AddComponent<Engine::RectMask>();
            Engine::Object& content = viewport.CreateChild("Content");
            // The content hangs from the viewport's left edge with its pivot on that edge and
            // stretches to the viewport's height. An anchoredPosition.x of 0 therefore shows panel
            // 0, and -1080 shows panel 1.
            content.Rect().anchorMin = {0, 0};
            content.Rect().anchorMax = {0, 1};
            content.Rect().pivot = {0, 0.5f};
            content.Rect().sizeDelta = {1080.0f * static_cast<float>(panels), 0};
            auto& group = content.AddComponent<Engine::HorizontalLayoutGroup>();
            group.childControlHeight = true;
            group.childForceExpandHeight = true;
            for (int i = 0; i < panels; ++i) {
                Engine::Object& panel = content.CreateChild("Panel");
                panel.Rect().sizeDelta = {1080, 600};
                panel.AddComponent<Engine::Image>();
                auto& button = panel.AddComponent<Engine::Button>();
                // The index is captured by value because the listener runs long after the loop
                // variable is gone.
                button.onClick.AddListener([this, i] { clicked_.push_back(i); });
            }
            view = &viewport.AddComponent<View>();
            view->content = &content.Rect();
        });
        content_ = &view->content->Owner();
        return *view;
    }

    // Goes through RectPlacement because a panel's own anchored position does not include how far
    // the content has scrolled. The tests take 0 to mean that the panel is centred.
    float PanelWorldX(int index) const {
        return Engine::RectPlacement::Of(content_->Child(static_cast<std::size_t>(index)).Rect())
            .WorldPosition()
            .x;
    }

    Engine::Object* content_ = nullptr;
    std::vector<int> clicked_;
};

TEST_F(ScrollViewTest, DragMovesContentWithinItsEdgesAndClicksNothing) {
    auto& view = MakeView<Engine::ScrollRect>(3);
    view.vertical = false;
    Step();
    Drag({800, 960}, {500, 960});
    // From 800 to 500 is 300 pixels to the left, and the content follows one to one.
    EXPECT_FLOAT_EQ(content_->Rect().anchoredPosition.x, -300);
    EXPECT_TRUE(view.DraggedThisPress());
    // Pulling right past the first panel stops at the content's left edge.
    Drag({200, 960}, {900, 960});
    // Starting from -300, a pull of 700 would lead to 400; it is held at 0.
    EXPECT_FLOAT_EQ(content_->Rect().anchoredPosition.x, 0);
    // Pulling left past the last panel stops at its right edge.
    Drag({1000, 960}, {0, 960});
    Drag({1000, 960}, {0, 960});
    Drag({1000, 960}, {0, 960});
    // The content is 3240 wide in a viewport of 1080, so it can move 2160 at most. Two pulls of
    // 1000 would reach only -2000, which is why there are three.
    EXPECT_FLOAT_EQ(content_->Rect().anchoredPosition.x, -2160);
    EXPECT_TRUE(clicked_.empty());
    // A tap that moves less than the threshold is a click.
    Drag({500, 960}, {505, 960});
    // Panel 2 is the one on screen after the pulls to the left, so its button gets the click. The
    // flag checked next also shows that a new press clears the earlier drag.
    EXPECT_EQ(clicked_, std::vector<int>{2});
    EXPECT_FALSE(view.DraggedThisPress());
}

TEST_F(ScrollViewTest, SnappingViewCentresTheNearestPanelAndReportsIt) {
    auto& view = MakeView<Engine::SnappingScrollView>(4);
    std::vector<std::pair<int, int>> centred;
    view.onPanelCentred.AddListener([&](int index, int previous) { centred.emplace_back(index, previous); });
    Step();
    // Past the middle of the next panel: it comes to the centre once the glide ends.
    Drag({900, 960}, {200, 960});
    // The 700 pixel drag goes beyond half a panel, 540, so panel 1 is nearest. Releasing only
    // starts the glide, and the event has to wait for its end.
    EXPECT_TRUE(view.Snapping());
    EXPECT_TRUE(centred.empty());
    // The extra 0.05 seconds make sure the glide is over despite frame rounding.
    Advance(view.snapSeconds + 0.05);
    EXPECT_FALSE(view.Snapping());
    EXPECT_EQ(centred, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_NEAR(PanelWorldX(1), 0, 1e-3);
    EXPECT_TRUE(clicked_.empty());
}

// The cases form one sequence on a single view: each drag starts from the panel the one before it
// left centred, so reordering them changes the expected results.
TEST_F(ScrollViewTest, SnappingViewSwipeGoesOnePanelAndShortDragSnapsBack) {
    struct Case {
        float dragX;  // from the centre of the screen
        int panel;
    };
    // A fifth of 1080 is 216.
    const Case cases[] = {{-150, 0}, {-250, 1}, {-250, 2},  {150, 2}, {250, 1},
                          {-900, 2}, {-200, 2}, {-1200, 3}, {-600, 3}};
    auto& view = MakeView<Engine::SnappingScrollView>(4);
    Step();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.dragX);
        Drag({540, 960}, {540 + testCase.dragX, 960});
        Advance(view.snapSeconds + 0.05);
        EXPECT_EQ(view.CurrentPanel(), testCase.panel);
        EXPECT_NEAR(PanelWorldX(testCase.panel), 0, 1e-3);
    }
}

// The two late panels are created after the last step and asked for before another, so the view
// must find them without a frame having passed. They become indices 2 and 3.
TEST_F(ScrollViewTest, GoToPanelGlidesToPanelsMadeThisFrameAndClampsTheIndex) {
    auto& view = MakeView<Engine::SnappingScrollView>(2);
    std::vector<std::pair<int, int>> centred;
    view.onPanelCentred.AddListener([&](int index, int previous) { centred.emplace_back(index, previous); });
    Step();
    for (int i = 0; i < 2; ++i) {
        Engine::Object& panel = content_->CreateChild("Late");
        panel.Rect().sizeDelta = {1080, 600};
    }
    view.GoToPanel(3);
    Advance(0.1);
    // Only 0.1 seconds into the glide, so nothing is reported yet; a further snapSeconds takes it
    // past the end.
    EXPECT_TRUE(centred.empty());
    Advance(view.snapSeconds);
    EXPECT_NEAR(PanelWorldX(3), 0, 1e-3);
    // Passing true centres the panel without a glide, as no time is advanced here. With four
    // panels 99 becomes 3 and -5 becomes 0. Going to the panel already centred is still reported,
    // as {3, 3}.
    view.GoToPanel(99, true);
    view.GoToPanel(-5, true);
    EXPECT_NEAR(PanelWorldX(0), 0, 1e-3);
    EXPECT_EQ(centred, (std::vector<std::pair<int, int>>{{3, 0}, {3, 3}, {0, 3}}));
}

TEST_F(ScrollViewTest, StepsFromTheTargetPanelAddUpWhileTheViewStillGlides) {
    auto& view = MakeView<Engine::SnappingScrollView>(4);
    Step();
    view.GoToPanel(view.TargetPanel() + 1);
    Step();
    // The second request must come in the middle of a glide, or the test would not show that steps
    // add up. The target is then already 1, so one more gives 2.
    ASSERT_TRUE(view.Snapping());
    view.GoToPanel(view.TargetPanel() + 1);
    Advance(view.snapSeconds + 0.1);
    EXPECT_EQ(view.CurrentPanel(), 2);
    EXPECT_EQ(view.TargetPanel(), 2);
    EXPECT_NEAR(PanelWorldX(2), 0, 1e-3);
}

// With no panels there is no valid index to clamp to, so both the immediate and the gliding
// request must be ignored. The second advanced afterwards would let a late event show itself.
TEST_F(ScrollViewTest, GoToPanelWithoutPanelsDoesNothing) {
    auto& view = MakeView<Engine::SnappingScrollView>(0);
    int events = 0;
    view.onPanelCentred.AddListener([&](int, int) { ++events; });
    view.GoToPanel(0, true);
    view.GoToPanel(2);
    Advance(1);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(view.Snapping());
}

}  // namespace
