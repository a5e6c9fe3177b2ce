/*
 * Checks what one move to another passage does to the player's values, the labels, the store, the
 * log and the statistics. Most tests build a story with a "Hub" and one or more target passages,
 * resume at "Hub" with chosen values, make the move and compare the result. SetLevel only starts
 * the move and tells whether it was accepted; the transition then runs over frames, so results
 * written at its end are read after it has settled. The refusal tests take a snapshot first,
 * because a refused move must leave what it covers as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tests/game/story/StageFixture.h"

namespace {

using Engine::LogLevel;
using Game::Value;
using Testing::QuietPassage;
using Testing::StoryBuilder;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

class MoveTest : public Testing::StageFixture {
protected:
    // Play resumed at "Hub" with the given money and diamonds.
    void LaunchAtHub(std::int32_t money, std::int32_t diamonds, const Testing::SavedEntries& more = {}) {
        // Entries in `more` are appended to these five, for tests that need further saved values.
        Testing::SavedEntries saved{{"name", Value(std::string("Hub"))},
                                    {"background", Value(std::string("office"))},
                                    {"character", Value(std::string("kaily"))},
                                    {"money", Value(money)},
                                    {"diamonds", Value(diamonds)}};
        saved.insert(saved.end(), more.begin(), more.end());
        Launch(saved);
        log_.Clear();
    }
    // The object itself is not consulted: showing means that its Image component is enabled.
    bool PlusMoneyShowing() const {
        return stage_.plusMoney->GetObject().GetComponent<Engine::Image>()->enabled;
    }

    // What the player sees and what is saved, to compare before and after a refused move.
    struct Snapshot {
        // Mixes labels, the controller's passage and stored values. The controller's own money and
        // diamonds are not part of it, so tests check those separately.
        std::string money, diamonds, text, currentLevel, savedName;
        std::int32_t savedMoney, savedDiamonds, savedScenes;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        return {stage_.moneyLabel->text,         stage_.diamondsLabel->text,   stage_.mainText->text,
                Controller().currentLevel,       Saved<std::string>("name"),   Saved<std::int32_t>("money"),
                Saved<std::int32_t>("diamonds"), Saved<std::int32_t>("scenes")};
    }
};

struct MoneyCase {
    std::int32_t money;
    std::int32_t change;
    bool accepted;
    std::int32_t after;
    bool plusMoney;
};

class MoneyTest : public MoveTest, public testing::WithParamInterface<MoneyCase> {};

// One body serves both outcomes. The change is added to the money, and the move is refused if the
// result would be negative: 100 - 150 is refused, while 100 - 100 leaves exactly 0 and is
// accepted.
TEST_P(MoneyTest, ChargesPaysOrRefuses) {
    const MoneyCase& c = GetParam();
    StoryBuilder story;
    QuietPassage(story, "Hub").Text("Hub").Done();
    QuietPassage(story, "Pay").Text("Paid").Set("money", c.change).Done();
    LoadStory(story);
    LaunchAtHub(c.money, 0);
    const Snapshot before = Take();

    // Calls SetLevel directly so that the next check sees the state before a further frame has
    // run.
    ASSERT_EQ(Controller().SetLevel("Pay"), c.accepted);
    // The plus picture must be shown by the call itself, and just for a gain: a change of 0 or a
    // charge leaves it hidden.
    EXPECT_EQ(PlusMoneyShowing(), c.plusMoney);
    stage_.StepUntilSettled();

    EXPECT_EQ(Controller().money, c.after);
    if (c.accepted) {
        EXPECT_EQ(stage_.moneyLabel->text, MoneyText(c.after));
        EXPECT_EQ(Saved<std::int32_t>("money"), c.after);
        EXPECT_EQ(stage_.mainText->text, "Paid");
        EXPECT_TRUE(LinesWith(LogLevel::Info, "not_enough_coins").empty());
    } else {
        // Compared after settling, so a late label change or save would be caught as well.
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(LinesWith(LogLevel::Info, "not_enough_coins"),
                  std::vector<std::string>{"Analytics event \"not_enough_coins\" level=\"Pay\""});
        EXPECT_EQ(Statistics().not_enough_money, 1);
    }
}

// The last case saturates: adding 100 to a value 10 below the maximum gives the maximum and still
// counts as a gain.
INSTANTIATE_TEST_SUITE_P(Moves, MoneyTest,
                         testing::Values(MoneyCase{100, -150, false, 100, false},
                                         MoneyCase{100, -100, true, 0, false},
                                         MoneyCase{100, 50, true, 150, true},
                                         MoneyCase{100, 0, true, 100, false},
                                         MoneyCase{int32Max - 10, 100, true, int32Max, true}));

TEST_F(MoveTest, DiamondShortageRefusesAfterTheMoneyWasApplied) {
    StoryBuilder story;
    QuietPassage(story, "Hub").Text("Hub").Done();
    QuietPassage(story, "Gem").Text("Gem").Set("money", -10).Set("diamonds", -5).Done();
    LoadStory(story);
    // Money 20 covers the cost of 10, but 3 diamonds do not cover 5, so the refusal comes from the
    // second check.
    LaunchAtHub(20, 3);
    const Snapshot before = Take();

    EXPECT_FALSE(Move("Gem"));

    EXPECT_EQ(Controller().money, 10);  // the money test ran first and its change stays
    EXPECT_EQ(Controller().diamonds, 3);
    // Fields are compared one by one because the whole snapshot includes money, which this move
    // has touched.
    EXPECT_EQ(stage_.diamondsLabel->text, before.diamonds);
    EXPECT_EQ(stage_.mainText->text, before.text);
    EXPECT_EQ(Controller().currentLevel, "Hub");
    EXPECT_EQ(Saved<std::string>("name"), "Hub");
    EXPECT_EQ(Saved<std::int32_t>("diamonds"), 3);
    EXPECT_EQ(LinesWith(LogLevel::Info, "not_enough_diamonds"),
              std::vector<std::string>{"Analytics event \"not_enough_diamonds\" level=\"Gem\""});
    EXPECT_EQ(Statistics().not_enough_diamonds, 1);
    // The event and the counter name the currency that ran short, so the money counter stays at 0.
    EXPECT_EQ(Statistics().not_enough_money, 0);
}

struct BadNumberCase {
    std::string key;
    std::string json;  // the passage's value, as JSON
    std::string text;  // its text form in the error line
};

class BadNumberTest : public MoveTest, public testing::WithParamInterface<BadNumberCase> {};

// The values of a passage are all read as numbers before the first one is applied. Had the charge
// of 30 come first, a bad "stars" at the end would leave the player with 70.
TEST_P(BadNumberTest, RefusesBeforeAnythingIsCharged) {
    const BadNumberCase& c = GetParam();
    StoryBuilder story;
    QuietPassage(story, "Hub").Text("Hub").Done();
    // For the "money" and "diamonds" cases the raw value comes second under a key already set, and
    // it is the one that the error line reports.
    QuietPassage(story, "Bad").Text("Bad").Set("money", -30).Set("diamonds", 1).Raw(c.key, c.json).Done();
    LoadStory(story);
    LaunchAtHub(100, 3);
    const Snapshot before = Take();

    EXPECT_FALSE(Move("Bad"));

    EXPECT_EQ(Take(), before);
    EXPECT_EQ(Controller().money, 100);
    EXPECT_EQ(Controller().diamonds, 3);
    EXPECT_FALSE(PlusMoneyShowing());
    EXPECT_EQ(log_.Messages(LogLevel::Error),
              std::vector<std::string>{"The passage \"Bad\" has \"" + c.key + "\" = \"" + c.text +
                                       "\", which is not a 32-bit whole number; the move is refused"});
    // A malformed number is not a shortage. Neither counter goes below zero, so a sum of 0 means
    // that both are 0.
    EXPECT_EQ(Statistics().not_enough_money + Statistics().not_enough_diamonds, 0);
}

// The cases cover trailing letters, a number too long for 32 bits, a fraction, the first value
// past the maximum (2147483647 + 1), a boolean, whose text form is "True", and an empty text.
INSTANTIATE_TEST_SUITE_P(Moves, BadNumberTest,
                         testing::Values(BadNumberCase{"money", R"("12abc")", "12abc"},
                                         BadNumberCase{"diamonds", R"("99999999999")", "99999999999"},
                                         BadNumberCase{"rating", "1.5", "1.5"},
                                         BadNumberCase{"audience", "2147483648", "2147483648"},
                                         BadNumberCase{"level", "true", "True"},
                                         BadNumberCase{"stars", R"("")", ""}));

TEST_F(MoveTest, ScoreAdditionsSaturateInsteadOfWrapping) {
    StoryBuilder story;
    QuietPassage(story, "Hub").Text("Hub").Done();
    // The stars are given as text on purpose: digits in a string count as a number just like a
    // JSON number.
    QuietPassage(story, "Fame").Set("audience", 100).Set("stars", "5").Done();
    LoadStory(story);
    // The audience has room for 1 and receives 100, the stars have room for none and receive 5;
    // both must stop at the maximum.
    LaunchAtHub(0, 0, {{"audience", Value(int32Max - 1)}, {"stars", Value(int32Max)}});

    ASSERT_TRUE(Move("Fame"));

    EXPECT_EQ(Controller().audience, int32Max);
    EXPECT_EQ(stage_.audienceLabel->text, std::to_string(int32Max));
    EXPECT_EQ(Controller().stars, int32Max);
}

TEST_F(MoveTest, ASecondTapDuringTheTransitionIsIgnoredAndChargesNothing) {
    StoryBuilder story;
    QuietPassage(story, "Hub").Text("Hub").Done();
    // A new background makes the transition last seconds.
    story.Passage("Pay")
        .Set("type", "none")
        .Set("background", "street")
        .Set("money", -30)
        .Text("Paid")
        .Done();
    LoadStory(story);
    LaunchAtHub(100, 0);

    // The first call is accepted and charges at once; the second comes before a single frame has
    // passed.
    ASSERT_TRUE(Controller().SetLevel("Pay"));
    EXPECT_FALSE(Controller().SetLevel("Pay"));
    // Sixty frames later the new background is still coming in, so a move to a different passage
    // is turned away too.
    Step(60);
    ASSERT_TRUE(Controller().TransitionRunning());
    EXPECT_FALSE(Controller().SetLevel("Hub"));
    stage_.StepUntilSettled();

    // 100 - 30 = 70 shows one charge; a second one would have left 40.
    EXPECT_EQ(Controller().money, 70);
    EXPECT_EQ(Controller().currentLevel, "Pay");
    EXPECT_EQ(Statistics().levels_completed, 1);
    // The exact list shows that each ignored call writes one line, naming the passage it asked
    // for.
    EXPECT_EQ(LinesWith(LogLevel::Info, "was ignored"),
              (std::vector<std::string>{
                  "The move to \"Pay\" was ignored: the passage transition is still running",
                  "The move to \"Hub\" was ignored: the passage transition is still running"}));
    // Once the passage is in, the next move goes through.
    EXPECT_TRUE(Move("Hub"));
    EXPECT_EQ(Controller().currentLevel, "Hub");
}

struct RatingCase {
    std::int32_t before;
    std::int32_t change;
    std::int32_t after;
    Engine::Color colour;
};

// The three colours a rating can take in the cases below; each case names the one that its
// resulting value must have.
const Engine::Color red{1, 0, 0, 1};
const Engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
const Engine::Color green{0, 1, 0, 1};

class RatingTest : public MoveTest, public testing::WithParamInterface<RatingCase> {};

// The passage holds a change, not a new rating. It is added to the saved value, the sum is kept
// within 0 to 100, and the colour follows from the kept sum: 90 + 20 ends at 100 and is green.
TEST_P(RatingTest, KeptWithinBoundsAndColoured) {
    const RatingCase& c = GetParam();
    StoryBuilder story;
    QuietPassage(story, "Hub").Done();
    QuietPassage(story, "Rate").Set("rating", c.change).Done();
    LoadStory(story);
    LaunchAtHub(0, 0, {{"rating", Value(c.before)}});

    ASSERT_TRUE(Move("Rate"));

    EXPECT_EQ(Controller().rating, c.after);
    EXPECT_EQ(Saved<std::int32_t>("rating"), c.after);
    EXPECT_EQ(stage_.ratingLabel->text, std::to_string(c.after));
    EXPECT_EQ(stage_.ratingLabel->color, c.colour);
}

// The pairs 24 and 25, then 49 and 50, sit on either side of the colour limits: red below 25,
// yellow from 25 to 49, green from 50. The last case changes nothing and must still be coloured.
INSTANTIATE_TEST_SUITE_P(Moves, RatingTest,
                         testing::Values(RatingCase{90, 20, 100, green}, RatingCase{10, -20, 0, red},
                                         RatingCase{0, 30, 30, yellow}, RatingCase{0, 24, 24, red},
                                         RatingCase{0, 25, 25, yellow}, RatingCase{0, 49, 49, yellow},
                                         RatingCase{0, 50, 50, green}, RatingCase{100, 0, 100, green}));

// Unlike money and diamonds, a loss larger than what is there does not refuse the move; the value
// stops at 0.
TEST_F(MoveTest, SubscribersAndLevelCountNeverGoBelowZero) {
    StoryBuilder story;
    QuietPassage(story, "Hub").Done();
    QuietPassage(story, "Drop").Set("subscribers", -10).Set("level", -3).Done();
    LoadStory(story);
    // 5 - 10 would give -5. The level count is not set here and starts at 0, so -3 tests its lower
    // bound directly.
    LaunchAtHub(0, 0, {{"subscribers", Value(std::int32_t{5})}});

    ASSERT_TRUE(Move("Drop"));

    EXPECT_EQ(Controller().subscribers, 0);
    EXPECT_EQ(stage_.subscribersLabel->text, "0");
    EXPECT_EQ(Controller().levelCount, 0);
    EXPECT_EQ(stage_.levelCountLabel->text, "Level 0");
}

TEST_F(MoveTest, EndingPassagesReportTheCompletionOfTheGame) {
    StoryBuilder story;
    QuietPassage(story, "Hub").Done();
    for (const char* name : {"end", "Rozidava_end", "the_end"}) {
        QuietPassage(story, name).Done();
    }
    LoadStory(story);
    LaunchAtHub(0, 0);

    for (const char* name : {"the_end", "end", "Hub", "Rozidava_end"}) {
        ASSERT_TRUE(Move(name)) << name;
    }

    // Three of the four moves go to names that finish in "end", yet two lines are expected, so not
    // each of them reports a completion.
    EXPECT_EQ(LinesWith(LogLevel::Info, "game_completion").size(), 2u);
}

// Passage values and controller values share one store. Texts such as "outfit" are copied from the
// passage, while for a key that both have, like "money", the controller's number must win.
TEST_F(MoveTest, AfterATransitionTheStoreHoldsThePassageAndTheValues) {
    StoryBuilder story;
    QuietPassage(story, "Hub").Done();
    QuietPassage(story, "Shop")
        .Text("Shop")
        .Set("money", -40)
        .Set("rating", 30)
        .Set("outfit", "red")
        .Set("flag", true)
        .Link("Back", "Hub")
        .Done();
    LoadStory(story);
    LaunchAtHub(100, 2);

    ASSERT_TRUE(Move("Shop"));

    EXPECT_EQ(Saved<std::string>("name"), "Shop");
    EXPECT_EQ(Saved<std::string>("text"), "Shop");
    EXPECT_EQ(Saved<std::string>("outfit"), "red");
    // A boolean of the passage is saved as text, hence the string read.
    EXPECT_EQ(Saved<std::string>("flag"), "True");
    EXPECT_EQ(Saved<std::string>("money"), "");  // the controller's integer replaced the passage's text
    // 100 - 40, the player's total and not the passage's change.
    EXPECT_EQ(Saved<std::int32_t>("money"), 60);
    EXPECT_EQ(Saved<std::int32_t>("diamonds"), 2);
    EXPECT_EQ(Saved<std::int32_t>("rating"), 30);
    EXPECT_EQ(Saved<std::int32_t>("scenes"), 1);
    EXPECT_FALSE(Game::SaveLoader::GetFromSavedData()->Contains("links"));  // sub-trees stay out of the store
}

struct PlaceholderCase {
    std::string text;
    std::string shown;
};

class PlaceholderTest : public MoveTest, public testing::WithParamInterface<PlaceholderCase> {};

// Passage values under the keys "0", "1" and so on fill the numbered placeholders. A placeholder
// that cannot be filled stays in the text as written, is logged once, and must not stop the frames
// that follow.
TEST_P(PlaceholderTest, BadPlaceholderIsLoggedShownAsWrittenAndTheTransitionGoesOn) {
    const PlaceholderCase& c = GetParam();
    StoryBuilder story;
    QuietPassage(story, "Hub").Done();
    // The key "1" is left out, so the numbered values end after "0", and "2" is not reached
    // although it is set.
    QuietPassage(story, "Say").Text(c.text).Set("0", "Bob").Set("2", "never").Done();
    LoadStory(story);
    LaunchAtHub(0, 0);

    ASSERT_TRUE(Move("Say"));

    EXPECT_EQ(stage_.mainText->text, c.shown);
    const auto errors = log_.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // A result of 0 from rfind with position 0 means that the line starts with this prefix; the
    // detail after it is printed on failure but not compared.
    EXPECT_EQ(errors[0].rfind("The text of the passage \"Say\": ", 0), 0u) << errors[0];
    // The rest of the transition ran: the panel is back up and the passage was saved at its end.
    EXPECT_FLOAT_EQ(stage_.actionPanel->Rect().anchoredPosition.y, 0);
    EXPECT_EQ(Statistics().levels_completed, 1);
    // One count comes at the start of a transition and the other by its end, so 2 shows that it
    // ran through.
    EXPECT_EQ(Controller().scenesCount, 2);
}

// A name, the missing number, the number after the gap, and a brace that is never closed. In the
// last case nothing is replaced, not even the "{0" that has a value.
INSTANTIATE_TEST_SUITE_P(Moves, PlaceholderTest,
                         testing::Values(PlaceholderCase{"Hi {0} and {x}", "Hi Bob and {x}"},
                                         PlaceholderCase{"Hi {0} and {1}", "Hi Bob and {1}"},
                                         PlaceholderCase{"Hi {0} and {2}", "Hi Bob and {2}"},
                                         PlaceholderCase{"Hi {0", "Hi {0"}));

}  // namespace
