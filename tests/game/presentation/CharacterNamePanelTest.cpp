/*
 * Checks that the name plate eases its width to the sum of its parts' widths while its height
 * stays the same. SetWidth only asks for the fit: the parts are measured one frame later, and the
 * width then takes 12 frames to get there.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "game/presentation/CharacterNamePanel.h"
#include "tests/game/presentation/PresentationFixture.h"

namespace {

using Engine::Ease;

constexpr int fitFrames = 12;  // 0.2 s

class CharacterNamePanelTest : public Testing::PresentationFixture {
protected:
    CharacterNamePanelTest() {
        Build("Game", [&](Engine::Scene& scene) {
            Engine::Object& object = scene.CreateObject("CharacterNamePanel");
            object.Rect().sizeDelta = {10, 90};
            plate_ = &object.AddComponent<Game::CharacterNamePanel>();
            // The name fills a 300-wide box but for a 20-unit margin: its size delta (-20) is not its width.
            Engine::Object& box = object.CreateChild("Box");
            box.Rect().sizeDelta = {300, 90};
            name_ = &box.CreateChild("Name");
            // A stretched rectangle's size delta is relative to its parent, so summing size deltas
            // would give a wrong width.
            name_->Rect().Stretch();
            name_->Rect().sizeDelta.x = -20;
            Engine::Object& icon = object.CreateChild("Icon");
            icon.Rect().sizeDelta = {60, 60};
            icon.SetActive(false);  // hidden parts count as well
            plate_->sceneActionChilds = {&name_->Rect(), &icon.Rect()};
        });
    }
    Engine::Vector2 Size() const { return plate_->Rect().sizeDelta; }

    Game::CharacterNamePanel* plate_ = nullptr;
    Engine::Object* name_ = nullptr;
};

TEST_F(CharacterNamePanelTest, FitsTheActualWidthsOfItsPartsOneFrameLater) {
    plate_->SetWidth();
    name_->Rect().sizeDelta.x = -100;  // the name changed in the same frame: 200 wide when measured
    Step();
    EXPECT_FLOAT_EQ(Size().x, 10);
    for (int frame = 1; frame <= fitFrames; ++frame) {
        Step();
        // The target is 200 for the name plus 60 for the hidden icon. Size deltas would have given
        // -100 + 60 = -40, and measuring at the call 280 + 60 = 340.
        EXPECT_NEAR(Size().x, Eased(10, 260, Ease::OutQuad, frame, fitFrames), 1e-3) << frame;
        EXPECT_FLOAT_EQ(Size().y, 90);
    }
}

TEST_F(CharacterNamePanelTest, WithoutPartsItShrinksToNothing) {
    plate_->sceneActionChilds.clear();
    plate_->SetWidth();
    // One frame to measure, then the 12 of the fit.
    Step(1 + fitFrames);
    EXPECT_EQ(Size(), (Engine::Vector2{0, 90}));
}

}  // namespace
