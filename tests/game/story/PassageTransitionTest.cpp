#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/ScreenReader.h"
#include "game/persistence/AnimationSpeed.h"
#include "game/persistence/SaveLoader.h"
#include "game/story/NewMainViewController.h"
#include "game/story/PassageTransition.h"
#include "game/ui/Mediator.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Engine::LogLevel;
using Game::NewMainViewController;

// Steps resume on frame boundaries, and the steps that wait for a frame or a picture load are not
// shortened by a hurry.
constexpr double frameSlack = 5.0 / 60;

// Seconds from the tap that asked for a move to what the player waits for.
struct Arrival {
    double text = 0;
    double choices = 0;  // the panel is up and nothing on the screen moves
};

// A second tap while the passage comes in: after `seconds`, on the button with `caption` (as it is at that
// moment) or, without one, on the middle of the stage.
struct Hurry {
    double seconds;
    std::optional<std::string> caption;
};

// The game played through its real scenes, timed on the manual clock.
class PassageTransitionTest : public Testing::GameFixture {
protected:
    PassageTransitionTest() {
        content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                            .Passage("Start")
                                            .Text("Opening night.")
                                            .Set("background", "cinema_street")
                                            .Set("character", "Ann")
                                            .Set("type", "right")
                                            .Link("Walk in", "Hall")
                                            .Done()
                                            .Passage("Hall")
                                            .Text("You take a seat.")
                                            .Set("background", "cinema_hall")
                                            .Set("character", "William")
                                            .Set("type", "right")
                                            .Set("money", -1500)
                                            .Set("audience", 100)
                                            .Link("Sit down", "Seat")
                                            .Done()
                                            .Passage("Seat")
                                            .Text("Ann waves from the next row.")
                                            .Set("background", "cinema_hall")
                                            .Set("character", "Ann")
                                            .Set("type", "right")
                                            .Set("money", -1000)
                                            .Set("audience", 50)
                                            .Link("Leave", "end")
                                            .Done()
                                            .Passage("end")
                                            .Text("The lights go down.")
                                            .Set("background", "cinema_street")
                                            .Set("character", "Ann")
                                            .Set("type", "right")
                                            .Link("Play again", "Start")
                                            .Done()
                                            .Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
    }


    NewMainViewController& Controller() { return *NewMainViewController::instance.Get(); }
    Game::Mediator& Hud() { return *Runtime().FindObjectOfType<Game::Mediator>(); }

    std::optional<Engine::Vector2> CentreOf(const std::string& caption) {
        for (const auto& button : Engine::ScreenReader::Buttons(Runtime())) {
            if (button.caption == caption) {
                return button.centre;
            }
        }
        return std::nullopt;
    }

    void PressAndRelease(Engine::Vector2 at) {
        Runtime().Pointer().Press(at);
        Step();
        Runtime().Pointer().Release(at);
        Step();
    }

    // Taps `caption`, then steps frame by frame until the passage showing `text` has come in and settled.
    Arrival TimeMove(const std::string& caption, const std::string& text, std::optional<Hurry> hurry = {}) {
        Arrival arrival;
        std::optional<Engine::Vector2> button = CentreOf(caption);
        EXPECT_TRUE(button) << "no button \"" << caption << "\"";
        if (!button) {
            return arrival;
        }
        // A quick tap, pressed and released within one frame: its press must not hurry the move it asks for.
        Runtime().Pointer().Press(*button);
        Runtime().Pointer().Release(*button);
        Step();
        const double start = Runtime().Time().time;
        bool textShown = false;
        for (int frame = 0; frame < 600; ++frame) {
            const double elapsed = Runtime().Time().time - start;
            if (hurry && elapsed >= hurry->seconds - 1e-9) {
                std::optional<Engine::Vector2> at =
                    hurry->caption ? CentreOf(*hurry->caption) : Engine::Vector2{540, 1100};
                EXPECT_TRUE(at) << "no button \"" << hurry->caption.value_or("") << "\" to hurry with";
                hurry.reset();
                if (at) {
                    PressAndRelease(*at);
                }
                continue;
            }
            if (!textShown && Controller().mainText->text == text) {
                textShown = true;
                arrival.text = elapsed;
            }
            if (textShown && !Controller().TransitionRunning() && Runtime().Tweens().ActiveCount() == 0) {
                arrival.choices = elapsed;
                return arrival;
            }
            Step();
        }
        ADD_FAILURE() << "the passage \"" << text << "\" did not settle";
        return arrival;
    }

    std::int32_t SavedInteger(const std::string& key) {
        std::int32_t value = -1;
        EXPECT_TRUE(Game::SaveLoader::TryGetFromSavedData(key, value)) << key;
        return value;
    }
};

struct HurryCase {
    const char* name;
    std::vector<std::string> before;  // taps that lead to the move timed
    std::string caption;              // the move timed
    std::string passage;
    std::string text;
    Arrival unhurried;
    std::optional<Hurry> hurry;
    std::int32_t money;
    std::int32_t audience;
};

void PrintTo(const HurryCase& move, std::ostream* out) {
    *out << move.name;
}

// A new background: the text comes after the characters leave and the background swings (0.5 + 2.5 s), the
// choices after the new character and the panel come in (0.5 + 0.5 s). The same background: the characters
// leave, then the new one and the panel come in; the choices stay on the screen meanwhile.
const Arrival newBackground{3.0, 4.05};
const Arrival sameBackground{0.5, 1.55};

class PassageTransitionHurryTest : public PassageTransitionTest,
                                   public testing::WithParamInterface<HurryCase> {};

TEST_P(PassageTransitionHurryTest, ATapDuringTheTransitionBringsTheRestFourTimesSoonerAndMovesNothing) {
    const HurryCase& move = GetParam();
    BootToGame();
    TapButton("Agree");
    for (const std::string& caption : move.before) {
        TapButton(caption);
    }
    log_.Clear();

    const Arrival arrival = TimeMove(move.caption, move.text, move.hurry);
    // A tap hurries from the frame of its press.
    const double tapped = move.hurry ? move.hurry->seconds + 1.0 / 60 : 0;
    const double factor = move.hurry ? Game::PassageTransition::hurryFactor : 1;
    EXPECT_NEAR(arrival.text, tapped + (move.unhurried.text - tapped) / factor, frameSlack);
    EXPECT_NEAR(arrival.choices, tapped + (move.unhurried.choices - tapped) / factor, frameSlack);

    EXPECT_EQ(Controller().currentLevel, move.passage);
    // Charged once; the transition's end saved the score values it applied after its first save.
    EXPECT_EQ(SavedInteger("money"), move.money);
    EXPECT_EQ(SavedInteger("audience"), move.audience);
    EXPECT_EQ(Hud().audienceText.front()->text, std::to_string(move.audience));
    std::vector<std::string> ignored;
    for (const std::string& line : log_.Messages(LogLevel::Info)) {
        if (line.find("was ignored") != std::string::npos) {
            ignored.push_back(line);
        }
    }
    std::vector<std::string> expected;
    if (move.hurry && move.hurry->caption) {
        expected.push_back("The move to \"" + move.passage +
                           "\" was ignored: the passage transition is still running");
    }
    EXPECT_EQ(ignored, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, PassageTransitionHurryTest,
    testing::Values(
        HurryCase{"NewBackground", {}, "Walk in", "Hall", "You take a seat.", newBackground, {}, 498500, 100},
        HurryCase{"NewBackgroundTapOnTheStage",
                  {},
                  "Walk in",
                  "Hall",
                  "You take a seat.",
                  newBackground,
                  Hurry{0.1, std::nullopt},
                  498500,
                  100},
        HurryCase{"SameBackground",
                  {"Walk in"},
                  "Sit down",
                  "Seat",
                  "Ann waves from the next row.",
                  sameBackground,
                  {},
                  497500,
                  150},
        HurryCase{"SameBackgroundTapOnTheChoiceTaken",
                  {"Walk in"},
                  "Sit down",
                  "Seat",
                  "Ann waves from the next row.",
                  sameBackground,
                  Hurry{0.1, "Sit down"},
                  497500,
                  150}),
    [](const testing::TestParamInfo<HurryCase>& tested) { return tested.param.name; });

struct SpeedCase {
    const char* name;
    std::optional<std::string> caption;  // tapped in the menu; none: a saved file from before the setting
    double factor;
};

void PrintTo(const SpeedCase& speed, std::ostream* out) {
    *out << speed.name;
}

class PassageTransitionSpeedTest : public PassageTransitionTest,
                                   public testing::WithParamInterface<SpeedCase> {
protected:
    void ExpectTimings(const Arrival& arrival, const Arrival& unhurried) {
        EXPECT_NEAR(arrival.text, unhurried.text / GetParam().factor, frameSlack);
        EXPECT_NEAR(arrival.choices, unhurried.choices / GetParam().factor, frameSlack);
    }
};

TEST_P(PassageTransitionSpeedTest, TheChosenSpeedRunsTheTransitionsAndIsSavedWithTheGame) {
    const SpeedCase& speed = GetParam();
    BootToGame();
    TapButton("Agree");
    if (speed.caption) {
        TapButton("Menu");
        TapButton(*speed.caption);
        TapButton("Close");
    }
    ExpectTimings(TimeMove("Walk in", "You take a seat."), newBackground);

    QuitAndStartAgain();
    BootToGame();
    ASSERT_EQ(Controller().currentLevel, "Hall");
    std::int32_t saved = 0;
    EXPECT_EQ(Game::SaveLoader::TryGetFromSavedData(Game::AnimationSpeed::storeKey, saved),
              speed.caption.has_value());
    EXPECT_EQ(Game::AnimationSpeed::Factor(), speed.factor);
    ExpectTimings(TimeMove("Sit down", "Ann waves from the next row."), sameBackground);
}

INSTANTIATE_TEST_SUITE_P(Options, PassageTransitionSpeedTest,
                         testing::Values(SpeedCase{"FileFromBeforeTheSetting", std::nullopt, 1},
                                         SpeedCase{"Normal", "1x", 1}, SpeedCase{"OneAndAHalf", "1.5x", 1.5},
                                         SpeedCase{"Double", "2x", 2}),
                         [](const testing::TestParamInfo<SpeedCase>& tested) { return tested.param.name; });

}  // namespace
