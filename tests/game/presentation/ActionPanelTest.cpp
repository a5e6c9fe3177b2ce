#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "game/presentation/ActionPanel.h"
#include "tests/game/presentation/PresentationFixture.h"

namespace {

using Engine::Ease;

constexpr int fitFrames = 12;    // 0.2 s
constexpr int slideFrames = 30;  // 0.5 s

class ActionPanelTest : public Testing::PresentationFixture {
protected:
    // A panel 900 wide and 50 high over rows of the given heights.
    void BuildPanel(const std::vector<float>& heights) {
        Build("Game", [&](Engine::Scene& scene) {
            Engine::Object& object = scene.CreateObject("ActionPanel");
            object.Rect().sizeDelta = {900, 50};
            panel_ = &object.AddComponent<Game::ActionPanel>();
            for (float height : heights) {
                Engine::Object& row = object.CreateChild("Row");
                row.Rect().sizeDelta = {800, height};
                panel_->sceneActionChilds.emplace_back(&row.Rect());
                rows_.push_back(&row);
            }
        });
    }
    Engine::Vector2 Size() const { return panel_->Rect().sizeDelta; }
    float Y() const { return panel_->Rect().anchoredPosition.y; }

    Game::ActionPanel* panel_ = nullptr;
    std::vector<Engine::Object*> rows_;
};

TEST_F(ActionPanelTest, FitsTheSumOfItsRowsHiddenOnesIncludedOneFrameLater) {
    BuildPanel({120, 120, 80});
    rows_[1]->SetActive(false);  // a button the passage does not use still takes its room

    panel_->SetHeigth();
    rows_[2]->Rect().sizeDelta.y = 200;  // changed in the same frame: measured with its new height
    Step();
    EXPECT_FLOAT_EQ(Size().y, 50);  // the first frame only measures
    for (int frame = 1; frame <= fitFrames; ++frame) {
        Step();
        EXPECT_NEAR(Size().y, Eased(50, 440, Ease::OutQuad, frame, fitFrames), 1e-3) << frame;
        EXPECT_FLOAT_EQ(Size().x, 900);
    }
}

TEST_F(ActionPanelTest, WithoutRowsItShrinksToNothing) {
    BuildPanel({});
    panel_->SetHeigth();
    Step(1 + fitFrames);
    EXPECT_EQ(Size(), (Engine::Vector2{900, 0}));
}

TEST_F(ActionPanelTest, ALongListStopsAtTheTallestThePanelMayGrow) {
    BuildPanel({136, 136, 136, 136});
    panel_->maxHeight = 300;
    panel_->SetHeigth();
    Step(1 + fitFrames);
    EXPECT_EQ(Size(), (Engine::Vector2{900, 300}));
    // Shorter than the limit: the rows' sum again.
    rows_.back()->Rect().sizeDelta.y = 0;
    rows_[2]->Rect().sizeDelta.y = 0;
    panel_->SetHeigth();
    Step(1 + fitFrames);
    EXPECT_EQ(Size(), (Engine::Vector2{900, 272}));
}

TEST_F(ActionPanelTest, SlidesDownBelowTheScreenAndBackUp) {
    BuildPanel({120});
    panel_->AnimPanelDown();
    for (int frame = 1; frame <= slideFrames; ++frame) {
        Step();
        EXPECT_NEAR(Y(), Eased(0, -2000, Ease::OutQuad, frame, slideFrames), 1e-2) << frame;
    }

    // Up while the way down still runs: the panel rests at 0 within 0.5 s of the call.
    panel_->AnimPanelDown();
    Step(10);
    panel_->AnimPanelUp();
    Step(slideFrames);
    EXPECT_FLOAT_EQ(Y(), 0);
}

}  // namespace
