/*
 * Plays whole sessions of the game through its real scenes: first launch, choices, refusal,
 * resuming, starting over and choosing a character. Tests boot the scene, tap buttons by caption,
 * and compare what the screen shows with the controller, the heads-up display and the save.
 * BootToGame must come before any helper that reads the scene, and a first launch also needs
 * "Agree" before play starts. Money and audience carry over a relaunch and "Keep playing", but go
 * back to their start values on "Start over".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/ui/ScreenReader.h"
#include "engine/ui/SnappingScrollView.h"
#include "game/choices/RefusalNotice.h"
#include "game/services/FirebaseAdapter.h"
#include "game/story/NewMainViewController.h"
#include "game/ui/CharacterSelectionView.h"
#include "game/ui/CharacterSelectionViewModel.h"
#include "game/ui/Mediator.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Engine::LogLevel;
using Game::NewMainViewController;

// Everything the player can read on the screen, to compare before and after a tap.
struct Screen {
    std::vector<std::string> texts;
    std::vector<std::string> buttons;
    // Compares both lists element by element, so a changed order counts as a difference as well as
    // a changed text.
    bool operator==(const Screen&) const = default;
};

// The game played through its real scenes, booted from a small story and tapped through the input layer.
class GameSceneTest : public Testing::GameFixture {
protected:
    GameSceneTest() {
        // The prices are set around the start money, shown as $500K: the front row at 600000 is
        // out of reach, while the hall at 1500 is affordable and changes the rounded display.
        // Taking the start as 500000, 498500 is left, shown as $499K.
        content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                            .Passage("Start")
                                            .Text("Opening night.")
                                            .Set("speaking_character", "Kaily")
                                            .Link("Buy the front row", "FrontRow")
                                            .Link("Walk in", "Hall")
                                            .Done()
                                            .Passage("FrontRow")
                                            .Text("The best seats.")
                                            .Set("money", -600000)
                                            .Link("Leave", "end")
                                            .Done()
                                            .Passage("Hall")
                                            .Text("You take a seat.")
                                            .Set("money", -1500)
                                            .Set("audience", 100)
                                            .Link("Leave", "end")
                                            .Done()
                                            .Passage("end")
                                            .Text("The lights go down.")
                                            .Link("Play again", "Start")
                                            .Done()
                                            .Build());
        // The fixture supplies both story files; this one needs no more than a "Start" passage, as
        // the tests play the other.
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
    }


    Screen Shown() { return {Engine::ScreenReader::Texts(Runtime()), ShownButtons()}; }

    NewMainViewController& Controller() { return *NewMainViewController::instance.Get(); }
    Game::Mediator& Hud() { return *Runtime().FindObjectOfType<Game::Mediator>(); }
    // The lists hold one label per place that shows the value. The front one is read here; the
    // back one belongs to the menu, as the "Try again" test checks.
    std::string Money() { return Hud().moneyText.front()->text; }
    std::string Diamonds() { return Hud().diamondsText.front()->text; }
    std::string Audience() { return Hud().audienceText.front()->text; }
    std::string Passage() { return Controller().mainText->text; }
    Game::CharacterSelectionView& Selection() { return *Hud().characterSelectionView; }

    // A player's swipe: press, move 20 canvas units a frame, release.
    void Swipe(Engine::Vector2 from, Engine::Vector2 to) {
        // The press gets a frame of its own before the first move, so the input layer sees a press
        // and then a drag rather than one jump.
        Engine::PointerInput& pointer = Runtime().Pointer();
        pointer.Press(from);
        Step();
        // Counts horizontal distance alone: from x 900 to 200 is 700 units, so 35 moves of 20. The
        // last move has the fraction 35/35 and lands exactly on `to`. A swipe shorter than 20
        // units sideways makes no moves at all.
        const int steps = static_cast<int>(std::abs(to.x - from.x) / 20);
        for (int i = 1; i <= steps; ++i) {
            pointer.Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        pointer.Release(to);
        Step();
        // Gives the scroll view a second to settle on a panel before the test reads the selection.
        Advance(1);
    }
};

TEST_F(GameSceneTest, FirstLaunchGivesDiamondsAndAgreeStartsThePlayThroughWithTheStartMoney) {
    BootToGame();
    EXPECT_TRUE(Hud().firstLaunchPanel->ActiveSelf());
    EXPECT_EQ(Diamonds(), "10");
    EXPECT_EQ(Passage(), "");
    EXPECT_FALSE(Controller().startPanel->ActiveSelf());

    TapButton("Agree");
    EXPECT_FALSE(Hud().firstLaunchPanel->ActiveSelf());
    EXPECT_FALSE(Hud().characterSelectionView->GetObject().ActiveSelf());
    EXPECT_EQ(Controller().currentLevel, "Start");
    EXPECT_EQ(Passage(), "Opening night.");
    EXPECT_EQ(Controller().nameText->text, "Kaily");
    EXPECT_EQ(Money(), "$500K");
    EXPECT_EQ(Diamonds(), "10");
    // "Menu" stands after the passage's own choices, in the order the story links them.
    EXPECT_EQ(Shown().buttons, (std::vector<std::string>{"Buy the front row", "Walk in", "Menu"}));
    EXPECT_EQ(vibrator_.vibrations.size(), 0u) << "only choice buttons vibrate";
}

TEST_F(GameSceneTest, AChoiceThePlayerCannotAffordChangesNothingOnScreenOnceItsNoticeHasFaded) {
    BootToGame();
    TapButton("Agree");
    const Screen before = Shown();
    TapButton("Buy the front row");
    // Right after the tap the notice may still be on the screen, so just the buttons are compared
    // here. The texts can match `before` once the hold and the fade have both run out.
    EXPECT_EQ(Shown().buttons, before.buttons);
    Advance(Game::RefusalNotice::holdSeconds + Game::RefusalNotice::fadeSeconds);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Controller().currentLevel, "Start");
    EXPECT_EQ(Money(), "$500K");
    // "Agree" does not vibrate, so this one comes from the refused choice: the tap is felt even
    // though nothing is bought.
    EXPECT_EQ(vibrator_.vibrations.size(), 1u);
}

TEST_F(GameSceneTest, ASecondLaunchResumesThePassageAndItsValuesWithoutChargingAgain) {
    BootToGame();
    TapButton("Agree");
    TapButton("Walk in");
    ASSERT_EQ(Passage(), "You take a seat.");
    ASSERT_EQ(Money(), "$499K");
    ASSERT_EQ(Audience(), "100");

    // No "Agree" is tapped after this restart: the first-launch panel stays closed and the saved
    // passage is shown straight away.
    QuitAndStartAgain();
    BootToGame();
    EXPECT_FALSE(Hud().firstLaunchPanel->ActiveSelf());
    EXPECT_EQ(Controller().currentLevel, "Hall");
    EXPECT_EQ(Passage(), "You take a seat.");
    // A resumed passage must not apply its values again. With a start of 500000, a second charge
    // would leave 497000 instead of 498500, and the audience would be 200 instead of 100.
    EXPECT_EQ(Money(), "$499K");
    EXPECT_EQ(Diamonds(), "10");
    EXPECT_EQ(Audience(), "100");
    EXPECT_EQ(Shown().buttons, (std::vector<std::string>{"Leave", "Menu"}));
}

TEST_F(GameSceneTest, TryAgainAsksFirstThenKeepPlayingChangesNothingAndStartOverBeginsAnew) {
    BootToGame();
    TapButton("Agree");
    TapButton("Walk in");
    // Taken before the menu opens, so that "Keep playing" can be checked to restore every text and
    // button.
    const Screen playing = Shown();
    TapButton("Menu");
    ASSERT_TRUE(Hud().mainMenu->ActiveSelf());
    EXPECT_EQ(Hud().moneyText.size(), 2u) << "the menu shows the values too";
    EXPECT_EQ(Hud().moneyText.back()->text, "$499K");

    TapButton("Try again");
    EXPECT_FALSE(Hud().mainMenu->ActiveSelf());
    EXPECT_EQ(Controller().currentLevel, "Hall") << "nothing is thrown away before the player confirms";
    EXPECT_EQ(Shown().buttons, (std::vector<std::string>{"Keep playing", "Start over"}));
    TapButton("Keep playing");
    EXPECT_EQ(Shown(), playing);
    EXPECT_EQ(Controller().currentLevel, "Hall");
    EXPECT_EQ(Money(), "$499K");
    EXPECT_EQ(Audience(), "100");
    EXPECT_FALSE(Hud().characterSelectionView->GetObject().ActiveSelf());

    TapButton("Menu");
    TapButton("Try again");
    TapButton("Start over");
    // Starting over undoes both effects of "Hall": the 1500 is back and the audience is 0 again.
    EXPECT_EQ(Controller().currentLevel, "Start");
    EXPECT_EQ(Money(), "$500K");
    EXPECT_EQ(Audience(), "0");
    std::string you = "unset";
    EXPECT_TRUE(Game::SaveLoader::TryGetFromSavedData("you", you));
    EXPECT_EQ(you, "");
    // "Agree" led past the selection in this test, but "Start over" opens it.
    EXPECT_TRUE(Hud().characterSelectionView->GetObject().ActiveSelf());
}

TEST_F(GameSceneTest, TheChosenCharacterIsThePlayerOnStageAndTryAgainReopensTheChoiceAsItWasLeft) {
    // Replaces the constructor's story, so it has to come before BootToGame. "Start" puts "you" on
    // stage, which makes the chosen character visible in its first passage.
    content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                        .Passage("Start")
                                        .Text("Lights up.")
                                        .Set("type", "left")
                                        .Set("background", "default")
                                        .Set("character", "you")
                                        .Link("Bow", "Bow")
                                        .Done()
                                        .Passage("Bow")
                                        .Text("Applause.")
                                        .Link("Play again", "Start")
                                        .Done()
                                        .Build());
    // With this flag served before booting, "Agree" opens the character selection instead of going
    // straight to the first passage.
    remote_.Serve(R"({"select_character": true})");
    BootToGame();
    TapButton("Agree");
    ASSERT_TRUE(Selection().GetObject().ActiveSelf());
    EXPECT_EQ(Passage(), "");
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Male", "Female", "Next", "Continue"}));

    TapButton("Female");
    // Each swipe to the left moves one character on, so two of them go from the first, which has
    // no "Previous" button, to index 2. That is the last one: "Next" is gone from the buttons
    // checked below.
    Swipe({900, 960}, {200, 960});
    Swipe({900, 960}, {200, 960});
    // Held by reference through the restart below, where the same model must still have index 2
    // selected.
    const Game::CharacterSelectionViewModel& model = *Selection().ViewModel();
    ASSERT_EQ(model.SelectedGender(), Game::EGender::Female);
    ASSERT_EQ(model.SelectedCharacterIndex(), 2);
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Male", "Female", "Previous", "Continue"}));
    TapButton("Continue");

    EXPECT_FALSE(Selection().GetObject().ActiveSelf());
    EXPECT_EQ(Passage(), "Lights up.");
    std::string you;
    EXPECT_TRUE(Game::SaveLoader::TryGetFromSavedData("you", you));
    // The save keeps the character's picture name, which the stage sprite must match along with
    // the model's entry at index 2.
    EXPECT_EQ(you, "2_female_dress");
    ASSERT_NE(Controller().characterSprite, nullptr);
    EXPECT_EQ(Controller().characterSprite, model.FemaleCharacters()[2]);
    EXPECT_EQ(Controller().characterSprite->name, "2_female_dress");
    EXPECT_TRUE(log_.Messages(LogLevel::Error).empty())
        << testing::PrintToString(log_.Messages(LogLevel::Error));

    // Starting over reopens the selection with the female collection and its third panel showing.
    // The scroll view and the model are checked separately, since either could fall back to the
    // first character while the other kept its place.
    TapButton("Menu");
    TapButton("Try again");
    TapButton("Start over");
    ASSERT_TRUE(Selection().GetObject().ActiveSelf());
    EXPECT_TRUE(Selection().femaleCollection->ActiveSelf());
    EXPECT_EQ(Selection().femaleScroll->CurrentPanel(), 2);
    EXPECT_EQ(model.SelectedCharacterIndex(), 2);
}

}  // namespace
