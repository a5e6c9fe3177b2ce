/*
 * Checks the arithmetic that turns anchors, pivots, offsets and scale into rectangles on the
 * canvas, and the mapping between canvas and screen. The rectangle cases are table-driven: each
 * builds a fresh parent and child, adjusts them, and compares the child's placement with numbers
 * worked out by hand. The canvas here is 1080 x 1920 with y growing upwards, so its centre is
 * (540, 960). No frames are stepped, because placements are read straight from the transforms.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectPlacement.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::CanvasRect;
using Engine::RectTransform;
using Engine::Vector2;

// setUp receives the live transforms after the scene is built, and may change the parent as well
// as the child.
struct Case {
    std::string name;
    std::function<void(RectTransform& parent, RectTransform& child)> setUp;
    CanvasRect expected;  // the child's rectangle on the canvas
};

// The parent starts as a fixed 400 x 200 box centred on the canvas (340..740, 860..1060).
const Case cases[] = {
    {"FixedSizeAtCentreAnchor",
     [](RectTransform&, RectTransform& c) {
         // Half the size on each side of the centre (540, 960) gives 490..590 by 935..985.
         c.sizeDelta = {100, 50};
     },
     {{490, 935}, {590, 985}}},
    {"StretchFillsParent", [](RectTransform&, RectTransform& c) { c.Stretch(); }, {{340, 860}, {740, 1060}}},
    {"StretchWithMarginsShrinks",
     [](RectTransform&, RectTransform& c) {
         c.Stretch();
         // With stretched anchors, sizeDelta is added to the parent's size: 400 - 20 = 380 wide
         // and 200 - 40 = 160 tall, still centred. It is set after Stretch, which leaves the child
         // at exactly the parent's size.
         c.sizeDelta = {-20, -40};
     },
     {{350, 880}, {730, 1040}}},
    {"BottomLeftAnchorAndPivot",
     [](RectTransform&, RectTransform& c) {
         c.SetAnchors({0, 0});
         c.pivot = {0, 0};
         // The offset runs from the parent's corner (340, 860) to the child's own corner, giving
         // (350, 865).
         c.anchoredPosition = {10, 5};
         c.sizeDelta = {50, 20};
     },
     {{350, 865}, {400, 885}}},
    {"TopRightAnchorWithInwardOffset",
     [](RectTransform&, RectTransform& c) {
         c.SetAnchors({1, 1});
         c.pivot = {1, 1};
         // Negative offsets move inwards from the corner (740, 1060), so the child's top right is
         // (730, 1050) and its size extends left and down from there.
         c.anchoredPosition = {-10, -10};
         c.sizeDelta = {50, 20};
     },
     {{680, 1030}, {730, 1050}}},
    {"HorizontalStretchKeepsOwnHeight",
     [](RectTransform&, RectTransform& c) {
         c.anchorMin = {0, 0.5f};
         c.anchorMax = {1, 0.5f};
         // The two axes differ: x is stretched, so 0 means the parent's full width, while y has a
         // single anchor, so 30 is the height itself. The offset of 20 puts the centre at y 980.
         c.sizeDelta = {0, 30};
         c.anchoredPosition = {0, 20};
     },
     {{340, 965}, {740, 995}}},
    {"ChildScaleGrowsAboutItsPivot",
     [](RectTransform&, RectTransform& c) {
         c.sizeDelta = {100, 100};
         c.pivot = {0, 0};
         // The pivot corner stays at (540, 960) and the 100 x 100 box doubles away from it, to
         // (740, 1160).
         c.localScale = {2, 2};
     },
     {{540, 960}, {740, 1160}}},
    {"ParentScaleScalesChildSizeAndOffset",
     [](RectTransform& p, RectTransform& c) {
         // The parent's scale halves the child's offset as well as its size: the centre moves 50
         // to x 590, and the box is 50 wide.
         p.localScale = {0.5f, 0.5f};
         c.sizeDelta = {100, 100};
         c.anchoredPosition = {100, 0};
     },
     {{565, 935}, {615, 985}}},
    {"ParentPivotMovesParentNotAnchors",
     [](RectTransform& p, RectTransform& c) {
         // The parent's lower-left corner now sits on the canvas centre, so the parent covers
         // 540..940 by 960..1160. The stretched child follows it.
         p.pivot = {0, 0};
         c.Stretch();
     },
     {{540, 960}, {940, 1160}}},
};

class RectPlacementTest : public Testing::RuntimeFixture {};

TEST_F(RectPlacementTest, ChildRectanglesFollowAnchorsPivotsAndScale) {
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        RectTransform* parent = nullptr;
        RectTransform* child = nullptr;
        Build(testCase.name, [&](Engine::Scene& scene) {
            Engine::Object& parentObject = scene.CreateObject("Parent");
            parentObject.Rect().sizeDelta = {400, 200};
            parent = &parentObject.Rect();
            child = &parentObject.CreateChild("Child").Rect();
        });
        testCase.setUp(*parent, *child);
        CanvasRect rect = Engine::RectPlacement::Of(*child).Rect();
        EXPECT_NEAR(rect.min.x, testCase.expected.min.x, 1e-3);
        EXPECT_NEAR(rect.min.y, testCase.expected.min.y, 1e-3);
        EXPECT_NEAR(rect.max.x, testCase.expected.max.x, 1e-3);
        EXPECT_NEAR(rect.max.y, testCase.expected.max.y, 1e-3);
        // The size that game code reads agrees with the placement, before scale.
        Vector2 scale = Engine::RectPlacement::Of(*child).scale;
        // Width() leaves scale out, so it must be multiplied before comparing: the doubled child
        // reports 100 and covers 200.
        EXPECT_NEAR(child->Width() * scale.x, rect.Width(), 1e-3);
    }
}

TEST_F(RectPlacementTest, WorldPositionIsMeasuredFromTheCanvasCentre) {
    RectTransform* page = nullptr;
    Build("World", [&](Engine::Scene& scene) {
        Engine::Object& list = scene.CreateObject("List");
        list.Rect().Stretch();
        list.Rect().anchoredPosition = {-300, 0};
        page = &list.CreateChild("Page").Rect();
        page->anchoredPosition = {300, 40};
    });
    // The list's shift of -300 and the page's own 300 cancel out, leaving the page at (540, 1000)
    // on the canvas, which is (0, 40) from its centre.
    Vector2 world = Engine::RectPlacement::Of(*page).WorldPosition();
    EXPECT_FLOAT_EQ(world.x, 0);
    EXPECT_FLOAT_EQ(world.y, 40);
}

TEST(CanvasScalerTest, FitsThePortraitCanvasIntoAnyScreen) {
    struct ScreenCase {
        Vector2 screen;
        float canvasHeight;
        float scale;
        Vector2 offset;
    };
    const ScreenCase screens[] = {
        {{540, 960}, 1920, 0.5f, {0, 0}},             // the default window: exactly half
        {{1080, 1920}, 1920, 1, {0, 0}},              // a 2x screen: full size
        {{1920, 1080}, 1920, 0.5625f, {656.25f, 0}},  // landscape: bars left and right
        {{540, 1170}, 2340, 0.5f, {0, 0}},            // a taller phone: a taller canvas, no bars
    };
    // The canvas stays 1080 wide and is never shorter than 1920. A 540 x 1170 screen gives 1080 *
    // 1170 / 540 = 2340. At 1920 x 1080 the height limits the scale to 1080 / 1920 = 0.5625, so
    // the canvas is 607.5 pixels wide and the bars take (1920 - 607.5) / 2 = 656.25 each.
    for (const ScreenCase& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.screen.x) + "x" + std::to_string(screen.screen.y));
        EXPECT_EQ(Engine::CanvasScaler::CanvasFor(screen.screen), (Vector2{1080, screen.canvasHeight}));
        Engine::CanvasScaler scaler(screen.screen.x, screen.screen.y);
        EXPECT_FLOAT_EQ(scaler.Scale(), screen.scale);
        EXPECT_FLOAT_EQ(scaler.Offset().x, screen.offset.x);
        EXPECT_FLOAT_EQ(scaler.Offset().y, screen.offset.y);
        // The canvas's top-left corner is the screen's first pixel row; y turns round.
        Vector2 topLeft = scaler.ToScreen(Vector2{0, screen.canvasHeight});
        EXPECT_FLOAT_EQ(topLeft.x, screen.offset.x);
        EXPECT_FLOAT_EQ(topLeft.y, screen.offset.y);
        // ToCanvas must undo both the offset and the turned y axis. On the 540 x 960 screen, (100,
        // 300) becomes (50, 810) and comes back.
        Vector2 back = scaler.ToCanvas(scaler.ToScreen(Vector2{100, 300}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 300, 1e-3);
    }
}

}  // namespace
