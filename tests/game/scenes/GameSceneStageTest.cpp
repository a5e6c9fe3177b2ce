/*
 * Plays a small story through the real game scene and checks which character picture stands on the
 * stage after each move. The story leads to "Backstage", whose picture cannot be loaded, from an
 * empty stage, from one already showing a character, and again after a restart. Each time the rest
 * of the passage must still be shown and saved, with exactly one warning and no error. A last test
 * covers the "you" character when the player has chosen nobody.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/ScreenReader.h"
#include "game/persistence/SaveLoader.h"
#include "game/presentation/Character.h"
#include "game/story/NewMainViewController.h"
#include "game/ui/Mediator.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Engine::LogLevel;
using Game::NewMainViewController;

// The stage of the real game scene, over the shipped pictures: "ghost" names no picture of the catalogue.
class GameSceneStageTest : public Testing::GameFixture {
protected:
    GameSceneStageTest() {
        // "Start" sets no character, so going straight to "Backstage" meets an empty stage, while
        // going through "Kaily" meets an occupied one. Both "Kaily" and "Backstage" use the right
        // side, so the missing picture would take the very place where Kaily stands.
        content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                            .Passage("Start")
                                            .Text("Opening night.")
                                            .Link("Backstage", "Backstage")
                                            .Link("Meet Kaily", "Kaily")
                                            .Link("Look in the mirror", "Mirror")
                                            .Done()
                                            .Passage("Mirror")
                                            .Text("You look at yourself.")
                                            .Set("character", "you")
                                            .Set("type", "left")
                                            .Link("Backstage", "Backstage")
                                            .Done()
                                            .Passage("Kaily")
                                            .Text("Kaily waves.")
                                            .Set("character", "kaily")
                                            .Set("type", "right")
                                            .Link("Backstage", "Backstage")
                                            .Done()
                                            .Passage("Backstage")
                                            .Text("Somebody hides behind the curtain.")
                                            .Set("character", "ghost")
                                            .Set("type", "right")
                                            .Set("audience", 100)
                                            .Link("Leave", "end")
                                            .Done()
                                            .Passage("end")
                                            .Text("The lights go down.")
                                            .Link("Play again", "Start")
                                            .Done()
                                            .Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
    }


    // Dereferences the instance, so the helpers built on it may be called only once BootToGame has
    // brought up the scene.
    NewMainViewController& Controller() { return *NewMainViewController::instance.Get(); }
    Game::Character& Stage() { return *Controller().character; }
    std::string Audience() {
        return Runtime().FindObjectOfType<Game::Mediator>()->audienceText.front()->text;
    }
    std::vector<std::string> Warnings() { return log_.Messages(LogLevel::Warning); }
    std::vector<std::string> Errors() { return log_.Messages(LogLevel::Error); }

    // What a passage with a missing picture must still have done: its text, its choices, its score
    // and the save at the end of its transition.
    void ExpectBackstageShownAndSaved() {
        EXPECT_EQ(Controller().mainText->text, "Somebody hides behind the curtain.");
        EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Leave", "Menu"}));
        EXPECT_EQ(Audience(), "100");
        // Starts at 0 so that a load which leaves it untouched cannot pass the comparison with
        // 100.
        std::int32_t audience = 0;
        EXPECT_TRUE(Game::SaveLoader::TryGetFromSavedData("audience", audience));
        EXPECT_EQ(audience, 100);
        std::string name;
        // The saved name must be the new passage: a move that stopped at the missing picture would
        // leave an earlier one in the save.
        EXPECT_TRUE(Game::SaveLoader::TryGetFromSavedData("name", name));
        EXPECT_EQ(name, "Backstage");
        EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
    }

    // Compared as a whole with the logged text, so rewording the warning or the catalogue's own
    // message after the colon means changing this too.
    static constexpr const char* missingPictureWarning =
        "The passage \"Backstage\" names the character picture \"ghost\", which cannot be loaded: The "
        "picture \"ghost\" is not in the catalogue";
};

TEST_F(GameSceneStageTest, AMissingCharacterPictureOnAnEmptyStageLeavesItEmptyAndTheMoveEnds) {
    BootToGame();
    TapButton("Agree");
    TapButton("Backstage");

    ExpectBackstageShownAndSaved();
    EXPECT_EQ(Stage().right->sprite, nullptr);
    EXPECT_EQ(Stage().left->sprite, nullptr);
    // Comparing the whole list also fails on a second warning or an unrelated one.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{missingPictureWarning}));
}

TEST_F(GameSceneStageTest, AMissingCharacterPictureKeepsTheCharacterShownBefore) {
    BootToGame();
    TapButton("Agree");
    TapButton("Meet Kaily");
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(Stage().right->sprite, nullptr);
    ASSERT_EQ(Stage().right->sprite->name, "kaily");
    TapButton("Backstage");

    ExpectBackstageShownAndSaved();
    ASSERT_NE(Stage().right->sprite, nullptr);
    EXPECT_EQ(Stage().right->sprite->name, "kaily");
    // The picture alone is not enough: a character left at the end of a slide out would keep its
    // sprite but stand off its place.
    EXPECT_FLOAT_EQ(Stage().right->Rect().anchoredPosition.x, Game::Character::rightXPositionInScreen);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{missingPictureWarning}));
}

TEST_F(GameSceneStageTest, AResumeOnAPassageWithAMissingCharacterPictureShowsItWhole) {
    BootToGame();
    TapButton("Agree");
    TapButton("Backstage");
    QuitAndStartAgain();
    // The first visit has already logged the same warning. Clearing here makes the list checked
    // below hold just what the second launch logs.
    log_.Clear();
    BootToGame();

    // The audience must still be 100 here: applying the passage's gain again on resuming would
    // make it 200.
    ExpectBackstageShownAndSaved();
    EXPECT_EQ(Stage().right->sprite, nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{missingPictureWarning}));
}

TEST_F(GameSceneStageTest, WithNoCharacterChosenTheDefaultProtagonistStandsForThePlayer) {
    BootToGame();
    TapButton("Agree");
    TapButton("Look in the mirror");

    // The passage names "you", not a picture. With no choice made it must resolve to
    // "protagonist", on the left as the passage's type asks, and without a warning.
    ASSERT_NE(Stage().left->sprite, nullptr);
    EXPECT_EQ(Stage().left->sprite->name, "protagonist");
    EXPECT_FLOAT_EQ(Stage().left->Rect().anchoredPosition.x, Game::Character::leftXPositionInScreen);
    EXPECT_EQ(Controller().nameText->text, "You");
    EXPECT_TRUE(Warnings().empty()) << testing::PrintToString(Warnings());
}

}  // namespace
