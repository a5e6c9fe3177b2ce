#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "game/presentation/ScrollRectCloser.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Game::ScrollRectCloser;

const Engine::Color on{1, 1, 0, 1};
const Engine::Color off{0.2f, 0.2f, 0.2f, 1};

// A pager over content at the canvas's centre, whose pages sit at the given anchored x: a page's world x is
// the content's x plus its own. Speed 2: a snap takes 0.5 s, 30 frames.
class ScrollRectCloserTest : public Testing::RuntimeFixture {
protected:
    void Make(const std::vector<float>& pageX, int markCount) {
        Build("Pager", [&](Engine::Scene& scene) {
            Engine::Object& viewport = scene.CreateObject("Viewport");
            Engine::Object& content = viewport.CreateChild("Content");
            pager_ = &viewport.AddComponent<ScrollRectCloser>();
            pager_->content = &content.Rect();
            pager_->speed = 2;
            pager_->markOn = on;
            pager_->markOff = off;
            for (float x : pageX) {
                Engine::Object& page = content.CreateChild("Page");
                page.Rect().anchoredPosition = {x, 0};
                pager_->childs.emplace_back(&page.Rect());
            }
            for (int i = 0; i < markCount; ++i) {
                pager_->marks.emplace_back(&viewport.CreateChild("Mark").AddComponent<Engine::Image>());
            }
        });
    }
    float ContentX() const { return pager_->content->anchoredPosition.x; }
    void SetContentX(float x) { pager_->content->anchoredPosition.x = x; }
    // A release anywhere on the screen in the next frame.
    void Release() {
        Runtime().Pointer().Press({100, 100});
        Runtime().Pointer().Release({900, 1500});
        Step();
    }
    int MarkOn() const {
        int lit = -1;
        for (std::size_t i = 0; i < pager_->marks.size(); ++i) {
            if (pager_->marks[i]->color == on) {
                EXPECT_EQ(lit, -1) << "two marks lit";
                lit = static_cast<int>(i);
            } else {
                EXPECT_EQ(pager_->marks[i]->color, off) << i;
            }
        }
        return lit;
    }

    ScrollRectCloser* pager_ = nullptr;
};

TEST_F(ScrollRectCloserTest, AReleaseSnapsToTheNearestPageInHalfASecondAndPausesWhileHeld) {
    Make({0, 1080, 2160}, 3);
    pager_->isActive = true;
    SetContentX(-700);  // pages at world x -700, 380 and 1460
    Step(10);
    EXPECT_EQ(ContentX(), -700) << "no snap before the first release";

    Release();  // the first of the snap's 30 frames
    EXPECT_EQ(pager_->currentIndex, 1);
    EXPECT_EQ(MarkOn(), 1);
    // Each frame moves the content by the progress's share of what is left.
    float expected = -700;
    float progress = 1.0f / 30;
    expected += progress * (-1080 - expected);
    EXPECT_NEAR(ContentX(), expected, 0.01f);

    // Held: the snap waits, and so does the content.
    Runtime().Pointer().Press({500, 500});
    Step(20);
    EXPECT_NEAR(ContentX(), expected, 0.01f);
    Runtime().Pointer().Release({500, 500});
    Step();  // the second of its frames; the release comes within its first tenth, so it goes on
    EXPECT_EQ(pager_->currentIndex, 1);
    Step(27);
    EXPECT_LT(pager_->closerCount, 1);
    Step();
    EXPECT_EQ(ContentX(), -1080) << "lands exactly on the 30th frame";
    EXPECT_GE(pager_->closerCount, 1);
    Step(10);
    EXPECT_EQ(ContentX(), -1080);
}

TEST_F(ScrollRectCloserTest, AReleaseWithinTheFirstTenthOfASnapIsIgnored) {
    Make({0, 1080, 2160}, 0);
    pager_->isActive = true;
    SetContentX(-700);
    Release();
    ASSERT_EQ(pager_->currentIndex, 1);
    SetContentX(-2100);  // now page 2 is nearest
    Step();
    Release();  // progress 0.1 at most: still starting
    EXPECT_EQ(pager_->currentIndex, 1);
    EXPECT_EQ(pager_->targetX, 1080);
    Step();
    Release();  // past the first tenth: taken
    EXPECT_EQ(pager_->currentIndex, 2);
}

TEST_F(ScrollRectCloserTest, MarksAndTiesFollowPageIndices) {
    struct Case {
        const char* what;
        std::vector<float> pageX;
        float contentX;
        int marks;
        int chosen;
        int lit;  // -1: none
    };
    const Case cases[] = {
        {"tie goes to the lower index", {-500, 500, 1500}, 0, 3, 0, 0},
        {"more marks than pages", {0, 1080, 2160}, -2000, 4, 2, 2},
        {"fewer marks than pages", {0, 1080, 2160}, -2000, 2, 2, -1},
    };
    for (const Case& each : cases) {
        Make(each.pageX, each.marks);
        pager_->isActive = true;
        SetContentX(each.contentX);
        Release();
        EXPECT_EQ(pager_->currentIndex, each.chosen) << each.what;
        EXPECT_EQ(MarkOn(), each.lit) << each.what;
    }
}

TEST_F(ScrollRectCloserTest, TheThreeInitsChooseWhereThePageComesToRest) {
    Make({200, 1280, 2360}, 3);
    pager_->Init();
    Advance(1);
    EXPECT_EQ(ContentX(), -200) << "Init(): startX 0";

    pager_->Init(2);
    Advance(1);
    EXPECT_EQ(ContentX(), -2360);
    EXPECT_EQ(MarkOn(), 2);

    pager_->Close();
    std::vector<Engine::Ref<Engine::RectTransform>> pages = pager_->childs;
    pager_->childs.clear();
    pager_->StartCoroutine(pager_->Init(pages));
    EXPECT_TRUE(pager_->childs.empty());
    Step();
    EXPECT_EQ(pager_->childs.size(), 3u);
    EXPECT_FALSE(pager_->isActive);
    Step();
    EXPECT_TRUE(pager_->isActive);
    EXPECT_EQ(pager_->startX, 200);
    Advance(1);
    // The first page's own place, with the content back at 0.
    EXPECT_EQ(ContentX(), 0);
    EXPECT_EQ(MarkOn(), 0);
}

}  // namespace
