/*
 * Checks how characters enter, leave, swap and change their picture on a stage of three images:
 * left, right, and a second one on the right used for crossfades. The fixture starts with both
 * sides on screen and the second image clear, on the passage "Intro". Most tests run a sequence
 * and check it half way, one frame before its end and at its end, each slide or fade taking 30
 * frames. The field pastType, which records what was last brought on, is shared by these calls and
 * decides whether a later exit happens.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/presentation/Character.h"
#include "tests/game/presentation/PresentationFixture.h"

namespace {

using Engine::Ease;
using Game::Character;

constexpr int slideFrames = 30;  // 0.5 s at 60 frames per second

class CharacterTest : public Testing::PresentationFixture {
protected:
    CharacterTest() {
        Build("Game", [&](Engine::Scene& scene) {
            Engine::Object& stage = scene.CreateObject("Character");
            stage_ = &stage.AddComponent<Character>();
            stage_->right = &stage.CreateChild("Right").AddComponent<Engine::Image>();
            stage_->rightSecond = &stage.CreateChild("RightSecond").AddComponent<Engine::Image>();
            stage_->left = &stage.CreateChild("Left").AddComponent<Engine::Image>();
            stage_->onStartPassage = StartPassage();
        });
        // On stage, as a passage before left them.
        RightX() = Character::rightXPositionInScreen;
        LeftX() = Character::leftXPositionInScreen;
        stage_->right->sprite = smile_;
        stage_->left->sprite = you_;
        stage_->rightSecond->color = Engine::Color::Clear();
        OnPassage("Intro");
    }
    float& RightX() { return stage_->right->Rect().anchoredPosition.x; }
    float& LeftX() { return stage_->left->Rect().anchoredPosition.x; }

    Character* stage_ = nullptr;
    // Default member initializers run before the constructor's body, so both pictures exist when
    // the body puts them on the images.
    std::shared_ptr<const Engine::Picture> smile_ = MakePicture("smile");
    std::shared_ptr<const Engine::Picture> you_ = MakePicture("you");
};

struct OutScreenCase {
    const char* description;
    // Without a value nothing is brought on and pastType stays unset, as when the scene has just
    // opened.
    std::optional<std::string> broughtOnStage;  // the picture SetCharacterInScreen showed before, if any
    std::string passage;
    bool leaves;
};

TEST_F(CharacterTest, SetCharacterOutScreenLeavesUnlessTheEmptyPictureIsOnStageOutsideStart) {
    const OutScreenCase cases[] = {
        {"first call after the scene opens", std::nullopt, "Intro", true},
        {"a named picture is on stage", "smile", "Intro", true},
        {"the picture named empty is on stage", "empty", "Intro", false},
        {"the picture named empty on the passage Start", "empty", "Start", true},
    };
    for (const OutScreenCase& test : cases) {
        SCOPED_TRACE(test.description);
        // The cases share one stage, so what the case before left behind is cleared first.
        stage_->pastType.reset();
        RightX() = Character::rightXPositionInScreen;
        LeftX() = Character::leftXPositionInScreen;
        if (test.broughtOnStage) {
            // Bringing the picture on is what stores its name in pastType, which the exit then
            // looks at.
            ASSERT_EQ(FramesUntilDone(stage_->SetCharacterInScreen(MakePicture(*test.broughtOnStage), "right")),
                      slideFrames);
        }
        OnPassage(test.passage);
        float rightBefore = RightX();
        float leftBefore = LeftX();

        // The argument is the same in each case, so the outcome depends on what was on stage and
        // on the passage.
        Engine::SequenceHandle out = Runtime().StartSequence(stage_->SetCharacterOutScreen("empty"));
        if (!test.leaves) {
            // When nobody has to leave, the sequence ends at once, and the steps after it make
            // sure nothing moves later.
            EXPECT_TRUE(out.IsDone());
            Step(slideFrames);
            EXPECT_EQ(RightX(), rightBefore);
            EXPECT_EQ(LeftX(), leftBefore);
            continue;
        }
        Step(slideFrames / 2);
        // The in-back curve first pulls a little the other way, so the half-way check tells it
        // apart from a plain slide with the same ends.
        EXPECT_NEAR(RightX(), Eased(rightBefore, 1500, Ease::InBack, 15, slideFrames), 0.01);
        EXPECT_NEAR(LeftX(), Eased(leftBefore, -1000, Ease::InBack, 15, slideFrames), 0.01);
        // 15 + 14 = 29 frames, one short of the end.
        Step(slideFrames / 2 - 1);
        EXPECT_TRUE(out.IsRunning());
        Step();
        EXPECT_TRUE(out.IsDone());
        EXPECT_EQ(RightX(), Character::rightXPositionBehindScreen);
        EXPECT_EQ(LeftX(), Character::leftXPositionBehindScreen);
    }
}

struct InScreenCase {
    std::string type;
    bool onLeft;
};

TEST_F(CharacterTest, SetCharacterInScreenUsesTheLeftOnlyForTheTypeLeftAndRemembersThePictureName) {
    // The match is exact: "Left" with a capital, an empty type and "you" all go to the right.
    const InScreenCase cases[] = {{"left", true}, {"right", false}, {"", false}, {"you", false}, {"Left", false}};
    for (const InScreenCase& test : cases) {
        SCOPED_TRACE("type \"" + test.type + "\"");
        RightX() = Character::rightXPositionBehindScreen;
        LeftX() = Character::leftXPositionBehindScreen;
        stage_->right->sprite = smile_;
        stage_->left->sprite = you_;
        auto frown = MakePicture("frown");

        Engine::SequenceHandle in = Runtime().StartSequence(stage_->SetCharacterInScreen(frown, test.type));
        // The name is stored as soon as the sequence starts, before the slide has moved.
        EXPECT_EQ(stage_->pastType, "frown");
        Engine::Image& moving = test.onLeft ? *stage_->left : *stage_->right;
        Engine::Image& still = test.onLeft ? *stage_->right : *stage_->left;
        float from = test.onLeft ? Character::leftXPositionBehindScreen : Character::rightXPositionBehindScreen;
        float to = test.onLeft ? Character::leftXPositionInScreen : Character::rightXPositionInScreen;
        EXPECT_EQ(moving.sprite, frown);
        Step(slideFrames / 2);
        EXPECT_NEAR(moving.Rect().anchoredPosition.x, Eased(from, to, Ease::OutBack, 15, slideFrames), 0.01);
        Step(slideFrames / 2);
        EXPECT_TRUE(in.IsDone());
        EXPECT_EQ(moving.Rect().anchoredPosition.x, to);
        // The other side must keep both its picture and its place, so an entrance does not send
        // anyone away.
        EXPECT_EQ(still.sprite, test.onLeft ? smile_ : you_);
        EXPECT_EQ(still.Rect().anchoredPosition.x,
                  test.onLeft ? Character::rightXPositionBehindScreen : Character::leftXPositionBehindScreen);
    }
}

TEST_F(CharacterTest, SetCharacterInScreenWithoutAPictureFailsTheStepAndKeepsTheStage) {
    Engine::SequenceHandle in = Runtime().StartSequence(stage_->SetCharacterInScreen(nullptr, "left"));
    // The failure comes on the start of the sequence, before pastType or the image is touched, so
    // the stage stays as it was.
    EXPECT_TRUE(in.Failed());
    EXPECT_FALSE(stage_->pastType.has_value());
    EXPECT_EQ(stage_->left->sprite, you_);
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Character: SetCharacterInScreen was given no picture for the type \"left\""});
}

TEST_F(CharacterTest, AnimatingCharacterCrossfadesToTheLoadedPictureAndLeavesTheSecondImageClear) {
    auto frown = CataloguePicture("frown");
    // The picture is already cached, so its load completes at once and the fade starts this frame.
    Engine::SequenceHandle fade = Runtime().StartSequence(stage_->AnimatingCharacter("frown"));
    Step(slideFrames / 2);
    EXPECT_EQ(stage_->rightSecond->sprite, frown);
    EXPECT_EQ(stage_->right->sprite, smile_);
    // Half way, in-cubic has covered 0.125 and out-cubic 0.875, so both images stand at an alpha
    // of 0.875 and the character does not thin out in the middle of the fade.
    EXPECT_NEAR(stage_->right->color.a, Eased(1, 0, Ease::InCubic, 15, slideFrames), 1e-4);
    EXPECT_NEAR(stage_->rightSecond->color.a, Eased(0, 1, Ease::OutCubic, 15, slideFrames), 1e-4);
    Step(slideFrames / 2 - 1);
    EXPECT_TRUE(fade.IsRunning());
    Step();
    EXPECT_TRUE(fade.IsDone());
    // At the end the right image takes over the new picture at full colour and the second one is
    // cleared, which is the state the next crossfade starts from.
    EXPECT_EQ(stage_->right->sprite, frown);
    EXPECT_EQ(stage_->right->color, Engine::Color::White());
    EXPECT_EQ(stage_->rightSecond->color, Engine::Color::Clear());
    EXPECT_EQ(RightX(), Character::rightXPositionInScreen);  // a crossfade never moves
}

struct SkippedLoadCase {
    const char* key;
    int frames;  // a failed load still answers on the next frame; an empty key does not ask
};

TEST_F(CharacterTest, AnimatingCharacterStillFadesWhenTheLoadIsSkippedOrFails) {
    // The empty key takes just the 30 frames of the fade; the other two spend one more waiting for
    // the answer, 31 in all.
    const SkippedLoadCase cases[] = {{"", slideFrames}, {"broken", slideFrames + 1}, {"unknown", slideFrames + 1}};
    auto held = MakePicture("held by the second image");
    for (const SkippedLoadCase& test : cases) {
        SCOPED_TRACE(std::string("key \"") + test.key + "\"");
        stage_->right->sprite = smile_;
        stage_->right->color = Engine::Color::White();
        // With no picture loaded, the second image fades in with whatever it already held, and the
        // right image ends up with that.
        stage_->rightSecond->sprite = held;
        EXPECT_EQ(FramesUntilDone(stage_->AnimatingCharacter(test.key)), test.frames);
        EXPECT_EQ(stage_->right->sprite, held);
        EXPECT_EQ(stage_->right->color, Engine::Color::White());
        EXPECT_EQ(stage_->rightSecond->sprite, held);
        EXPECT_EQ(stage_->rightSecond->color, Engine::Color::Clear());
    }
    // A picture that cannot be loaded is passed over silently here, unlike the missing picture
    // given to SetCharacterInScreen.
    EXPECT_TRUE(log_.Messages(Engine::LogLevel::Error).empty());
    EXPECT_TRUE(log_.Messages(Engine::LogLevel::Warning).empty());
}

struct SwapCase {
    std::string type;
    bool toLeft;
};

TEST_F(CharacterTest, SetCharacterSwapsThePictureOffStageAndBringsItBack) {
    // The types mean something else than in SetCharacterInScreen: here "you" picks the left, and
    // "left" goes to the right like any other name in the list.
    const SwapCase cases[] = {{"you", true}, {"smile", false}, {"left", false}};
    for (const SwapCase& test : cases) {
        SCOPED_TRACE("type \"" + test.type + "\"");
        RightX() = Character::rightXPositionInScreen;
        LeftX() = Character::leftXPositionInScreen;
        stage_->right->sprite = smile_;
        stage_->left->sprite = you_;
        auto incoming = MakePicture("incoming");
        Engine::Image& swapped = test.toLeft ? *stage_->left : *stage_->right;
        Engine::Image& other = test.toLeft ? *stage_->right : *stage_->left;
        auto before = swapped.sprite;
        float behind = test.toLeft ? Character::leftXPositionBehindScreen : Character::rightXPositionBehindScreen;
        float inScreen = test.toLeft ? Character::leftXPositionInScreen : Character::rightXPositionInScreen;

        stage_->SetCharacter(incoming, test.type);
        // SetCharacter stores the type, where SetCharacterInScreen stores the picture's name.
        EXPECT_EQ(stage_->pastType, test.type);
        // The old picture stays until frame 29 and is replaced on frame 30, when the image is off
        // screen, so the change is not seen.
        Step(slideFrames - 1);
        EXPECT_EQ(swapped.sprite, before);
        Step();
        EXPECT_EQ(swapped.sprite, incoming);
        EXPECT_EQ(swapped.Rect().anchoredPosition.x, behind);
        Step(slideFrames / 2);
        EXPECT_NEAR(swapped.Rect().anchoredPosition.x, Eased(behind, inScreen, Ease::OutBack, 15, slideFrames), 0.01);
        Step(slideFrames / 2);
        EXPECT_EQ(swapped.Rect().anchoredPosition.x, inScreen);
        // Both sides leave, but only the swapped one comes back.
        EXPECT_EQ(other.Rect().anchoredPosition.x,
                  test.toLeft ? Character::rightXPositionBehindScreen : Character::leftXPositionBehindScreen);
    }
}

TEST_F(CharacterTest, SetCharacterCancelsTheReturnOfAnEarlierSwap) {
    stage_->SetCharacter(MakePicture("first"), "smile");
    Step(10);
    auto second = MakePicture("second");
    stage_->SetCharacter(second, "you");
    // Enough for the second swap's way out and back, 60 frames. The first swap's 30th frame falls
    // 20 steps into it, so a return left running would show up.
    Step(2 * slideFrames);
    // The first swap would have brought its picture back on the right at its 30th frame.
    EXPECT_EQ(stage_->right->sprite, smile_);
    EXPECT_EQ(RightX(), Character::rightXPositionBehindScreen);
    EXPECT_EQ(stage_->left->sprite, second);
    EXPECT_EQ(LeftX(), Character::leftXPositionInScreen);
    EXPECT_EQ(stage_->pastType, "you");
}

}  // namespace
