#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CoverFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/FixedWidthFonts.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::CanvasRect;
using Engine::Vector2;

// A 400 x 300 panel anchored at the canvas's bottom-left corner, so its rectangle is 0..400 x 0..300, holding
// three children of 100 x 40, 60 x 50 and 80 x 30.
class LayoutGroupTest : public Testing::RuntimeFixture {
protected:
    // Call this once per test: it appends to children_ without clearing it, so after a second call
    // the indices would still lead to the first panel's children.
    template <class Group>
    Group& MakePanel() {
        Group* group = nullptr;
        Build("Layout", [&](Engine::Scene& scene) {
            Engine::Object& panel = scene.CreateObject("Panel");
            panel.Rect().SetAnchors({0, 0});
            panel.Rect().pivot = {0, 0};
            panel.Rect().sizeDelta = {400, 300};
            group = &panel.AddComponent<Group>();
            const Vector2 sizes[] = {{100, 40}, {60, 50}, {80, 30}};
            for (Vector2 size : sizes) {
                Engine::Object& child = panel.CreateChild("Child");
                child.Rect().sizeDelta = size;
                children_.push_back(&child);
            }
        });
        return *group;
    }

    // With the panel's corner at the canvas origin, these canvas coordinates are also positions
    // within the panel.
    CanvasRect RectOf(int index) const {
        return Engine::RectPlacement::Of(children_[static_cast<std::size_t>(index)]->Rect()).Rect();
    }

    // Checks only as many children as there are expected rectangles, in creation order, so a
    // shorter list leaves the rest unchecked.
    void ExpectRects(const std::vector<CanvasRect>& expected) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            CanvasRect rect = RectOf(static_cast<int>(i));
            EXPECT_NEAR(rect.min.x, expected[i].min.x, 1e-3);
            EXPECT_NEAR(rect.min.y, expected[i].min.y, 1e-3);
            EXPECT_NEAR(rect.max.x, expected[i].max.x, 1e-3);
            EXPECT_NEAR(rect.max.y, expected[i].max.y, 1e-3);
        }
    }

    std::vector<Engine::Object*> children_;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    struct Case {
        std::string name;
        Engine::Alignment alignment;
        std::vector<CanvasRect> rects;
    };
    // Inner area: x 10..390, y 20..290 (padding left 10, right 10, top 10, bottom 20); spacing 5; content 130
    // tall.
    const Case cases[] = {
        {"UpperLeft",
         Engine::Alignment::UpperLeft,
         {{{10, 250}, {110, 290}}, {{10, 195}, {70, 245}}, {{10, 160}, {90, 190}}}},
        {"MiddleCenter",
         Engine::Alignment::MiddleCenter,
         {{{150, 180}, {250, 220}}, {{170, 125}, {230, 175}}, {{160, 90}, {240, 120}}}},
        {"LowerRight",
         Engine::Alignment::LowerRight,
         {{{290, 110}, {390, 150}}, {{330, 55}, {390, 105}}, {{310, 20}, {390, 50}}}},
    };
    // The content is 40 + 50 + 30 plus two gaps of 5, which makes 130. The inner area is 270 tall,
    // so MiddleCenter leaves 70 above the content and the first child's top is at 290 - 70 = 220.
    // LowerRight puts the last child's bottom at 20, and so the first child's top at 150.
    auto& group = MakePanel<Engine::VerticalLayoutGroup>();
    group.padding = {10, 10, 10, 20};
    group.spacing = 5;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        group.childAlignment = testCase.alignment;
        // The group is changed in place between cases, so one frame must be enough to lay the
        // children out again.
        Step();
        ExpectRects(testCase.rects);
    }
}

TEST_F(LayoutGroupTest, HorizontalGroupExpandsControlledChildrenIntoTheFreeSpace) {
    auto& group = MakePanel<Engine::HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = true;
    group.childForceExpandHeight = true;
    Step();
    // 400 less 20 of spacing, less 240 of preferred widths, leaves 140: each child gets a third more.
    float extra = 140.0f / 3;
    // With a third of 140 being about 46.67, the children span 0..146.67, 156.67..263.33 and
    // 273.33..400, which fills the panel exactly. Expanding the height gives each of them the full
    // 300.
    ExpectRects({{{0, 0}, {100 + extra, 300}},
                 {{110 + extra, 0}, {170 + 2 * extra, 300}},
                 {{180 + 2 * extra, 0}, {260 + 3 * extra, 300}}});
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoPlaceAndDisabledGroupLeavesChildrenAlone) {
    auto& group = MakePanel<Engine::HorizontalLayoutGroup>();
    children_[0]->SetActive(false);
    Step();
    // With the first child inactive, the second starts at the left edge and the third follows its
    // width of 60, as no spacing is set.
    EXPECT_NEAR(RectOf(1).min.x, 0, 1e-3);
    EXPECT_NEAR(RectOf(2).min.x, 60, 1e-3);
    group.enabled = false;
    children_[0]->SetActive(true);
    Step();
    // The first child is active again, but a disabled group must not make room for it, so the
    // second stays at 0.
    EXPECT_NEAR(RectOf(1).min.x, 0, 1e-3);
    // A rebuild turns the group off and on again: the children move.
    group.enabled = true;
    Step();
    // Now the first child's width of 100 pushes the second along.
    EXPECT_NEAR(RectOf(1).min.x, 100, 1e-3);
}

TEST_F(LayoutGroupTest, FitterSizesAListToItsChildrenAndALabelToItsText) {
    auto& group = MakePanel<Engine::VerticalLayoutGroup>();
    group.padding = {5, 5, 5, 5};
    group.spacing = 2;
    auto& fitter = group.GetObject().AddComponent<Engine::ContentSizeFitter>();
    fitter.horizontalFit = Engine::ContentSizeFitter::Fit::PreferredSize;
    fitter.verticalFit = Engine::ContentSizeFitter::Fit::PreferredSize;
    // The label takes a pointer to this, so it must stay alive while frames run.
    Testing::FixedWidthFonts fonts;
    auto& label = children_[2]->AddComponent<Engine::Label>();
    label.fonts = &fonts;
    label.fontSize = 20;
    label.wrap = false;
    // Ten characters at half of 20 pixels make 100 wide, and one line at 1.2 times 20 makes 24
    // tall. Wrapping is off, so the text stays on that single line.
    label.text = "name plate";  // 100 x 24
    group.childControlWidth = true;
    group.childControlHeight = true;
    Step();
    Vector2 size = group.Rect().Size();
    // The widest child is 100, and 5 of padding on either side makes 110.
    EXPECT_FLOAT_EQ(size.x, 110);
    EXPECT_FLOAT_EQ(size.y, 5 + 40 + 2 + 50 + 2 + 24 + 5);
    // The child was created 80 wide, so 100 shows that the group applied the width of the label's
    // text.
    EXPECT_FLOAT_EQ(children_[2]->Rect().Width(), 100);
}

TEST_F(LayoutGroupTest, EnvelopeCoversItsParentKeepingThePicturesShape) {
    struct Case {
        Vector2 parent;
        Vector2 covered;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}},        // the shape it was drawn for
        {{1080, 2340}, {1316.25f, 2340}},    // a tall phone: the sides overhang
        {{1920, 1080}, {1920, 3413.3333f}},  // landscape: top and bottom overhang
    };
    // The picture takes the larger of the two sizes that keep its 0.5625 ratio. For 1080 x 2340,
    // matching the width would give a height of only 1920, so the height is matched and the width
    // becomes 2340 * 0.5625 = 1316.25. For 1920 x 1080 the width is matched and the height becomes
    // 1920 / 0.5625, about 3413.33.
    for (const Case& shape : cases) {
        Engine::CoverFitter* cover = nullptr;
        Build("Envelope", [&](Engine::Scene& scene) {
            Engine::Object& parent = scene.CreateObject("Parent");
            parent.Rect().sizeDelta = shape.parent;
            cover = &parent.CreateChild("Picture").AddComponent<Engine::CoverFitter>();
            cover->aspectRatio = 1080.0f / 1920.0f;
        });
        Step();
        Vector2 size = cover->Rect().Size();
        EXPECT_NEAR(size.x, shape.covered.x, 1e-2) << shape.parent.x << "x" << shape.parent.y;
        EXPECT_NEAR(size.y, shape.covered.y, 1e-2) << shape.parent.x << "x" << shape.parent.y;
        // Centred on the parent.
        Vector2 offset = Engine::RectPlacement::Of(cover->Rect()).Rect().Center() -
                         Engine::RectPlacement::Of(*cover->Rect().Parent()).Rect().Center();
        // The overhang must be equal on opposite sides, so the two centres coincide.
        EXPECT_NEAR(offset.x, 0, 1e-2);
        EXPECT_NEAR(offset.y, 0, 1e-2);
    }
}

}  // namespace
