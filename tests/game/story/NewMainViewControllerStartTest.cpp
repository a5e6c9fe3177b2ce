/*
 * Takes the story controller through launch, resume, restart, pause and quit on a test stage, and
 * checks what the player sees against what is kept. A test seeds the static store of SaveLoader
 * and any remote values first, because the controller reads them while it starts. It then steps
 * frames until the stage settles and compares controller fields, labels, log lines and the store.
 * Tests about saving load the file back into the store, so that the values compared are those on
 * disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/ui/Mediator.h"
#include "tests/game/story/StageFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedSession.h"

namespace {

using Engine::LogLevel;
using Game::SaveLoader;
using Game::Value;
using Testing::StoryBuilder;

// Builds the std::string explicitly, so that the kind of value stored does not depend on how Value
// would treat a bare pointer.
Value Text(const char* text) {
    return Value(std::string(text));
}

// "Start" keeps the pictures of "Hub", so a restart's transition is short.
StoryBuilder PlayStory() {
    StoryBuilder story;
    // The costs make a wrong charge visible: with them applied, a restart would leave 700000 - 999
    // = 699001 money, and 7 diamonds would become 2.
    story.Passage("Start")
        .Text("Begin")
        .Set("type", "none")
        .Set("background", "office")
        .Set("character", "kaily")
        .Set("money", -999)
        .Set("diamonds", -5)
        // Blocks are not applied on a restart, not even one that always applies.
        .If()
        .Text(" and more")
        .Set("background", "street")
        .Done()
        .Done();
    Testing::QuietPassage(story, "Hub").Text("Hub").Done();
    // "Shop" carries one of each thing a move can apply: a text with a slot ("{0}" becomes
    // "open"), charges, scores and an animation. The resume test relies on this to show that only
    // the text, the speaker and the pictures come back.
    story.Passage("Shop")
        .Text("Shop {0}")
        .Set("0", "open")
        .Set("type", "none")
        .Set("background", "street")
        .Set("character", "kaily")
        .Set("speaking_character", "Kaily")
        .Set("money", -50)
        .Set("diamonds", -1)
        .Set("rating", 10)
        .Set("level", 3)
        .Set("animation", "PlusMoney")
        .Done();
    return story;
}

// The constructor loads the story before any test body runs, so a test can seed the store and
// launch at once. A test that needs another story calls LoadStory again before it launches.
class StartTest : public Testing::StageFixture {
protected:
    StartTest() { LoadStory(PlayStory()); }

    bool Shown(const Engine::Object* object) const { return object->ActiveSelf(); }

    // Every entry of the store: key, kind and text.
    static std::vector<std::tuple<std::string, std::size_t, std::string>> StoreEntries() {
        std::vector<std::tuple<std::string, std::size_t, std::string>> entries;
        for (const auto& [key, value] : *SaveLoader::GetFromSavedData()) {
            // The index stands beside the text so that a change of kind shows even where the text
            // stays the same, as when the number 5 turns into the text "5".
            entries.emplace_back(key, value.index(), Game::TextOf(value));
        }
        return entries;
    }

    // Replaces the store with what "savedGame.gd" holds, as the next run of the application would read it.
    void ReadTheFile() {
        auto loaded = SaveLoader(data_).Load();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
        // Checking the source makes sure that the values compared afterwards come from the written
        // file and from nowhere else.
        ASSERT_EQ(loaded.Value(), SaveLoader::Source::SavedFile);
    }
};

// Listed in order of precedence: the first launch wins over the character selection, and the
// selection wins over a resume.
enum class Ending { FirstLaunch, CharacterSelection, Resume };

struct StartCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool launchFirstTime;
    const char* selectCharacter;  // the remote value; nullptr when it was never fetched
    const char* you;
    Ending ending;
};

class StartEndingTest : public StartTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartEndingTest, InitGameEndsInOneOfThreeWays) {
    const StartCase& c = GetParam();
    if (c.selectCharacter != nullptr) {
        SetRemote({{"select_character", c.selectCharacter}});
    }
    // Every case saves the same passage, pictures and diamonds, so a different ending can come
    // only from the inputs of the case.
    Launch({{"LaunchFirstTime", Value(c.launchFirstTime)},
            {"you", Text(c.you)},
            {"name", Text("Hub")},
            {"background", Text("office")},
            {"character", Text("kaily")},
            {"diamonds", Value(std::int32_t{4})}});

    // A value that was never fetched counts as off, just like "false".
    const bool selected = c.selectCharacter != nullptr && std::string(c.selectCharacter) == "true";
    // Comparing the whole list checks that the line is logged exactly once, as well as what it
    // says.
    EXPECT_EQ(LinesWith(LogLevel::Info, "select_character"),
              std::vector<std::string>{selected ? "select_character : True" : "select_character : False"});
    // The switch is recorded whatever the ending, even where the first launch panel comes before
    // the selection.
    EXPECT_EQ(Statistics().character_choice, selected);
    EXPECT_EQ(LinesWith(LogLevel::Info, "Main VC"),
              std::vector<std::string>{"Analytics event \"Main VC did load\""});
    EXPECT_FALSE(Shown(stage_.startPanel));
    EXPECT_EQ(Shown(stage_.firstLaunchPanel), c.ending == Ending::FirstLaunch);
    EXPECT_EQ(Shown(&stage_.characterSelectionView->GetObject()), c.ending == Ending::CharacterSelection);
    // Only the resume shows a passage; the other two wait for the player.
    EXPECT_EQ(stage_.mainText->text, c.ending == Ending::Resume ? "Hub" : "");
    // The gift is added to the saved diamonds, 4 + 10 = 14, and does not replace them.
    EXPECT_EQ(Controller().diamonds, c.ending == Ending::FirstLaunch ? 14 : 4);
    // Only the player's agreement clears the first launch.
    EXPECT_EQ(Saved<bool>("LaunchFirstTime"), c.ending == Ending::FirstLaunch);
    // Showing "Hub" on a resume does not count as a scene, so the count stays at 0 in all three
    // endings.
    EXPECT_EQ(Controller().scenes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, StartEndingTest,
    testing::Values(StartCase{"first_launch_before_selection", true, "true", "", Ending::FirstLaunch},
                    StartCase{"first_launch", true, "false", "", Ending::FirstLaunch},
                    StartCase{"selection_without_a_character", false, "true", "", Ending::CharacterSelection},
                    StartCase{"selection_switch_on_character_chosen", false, "true", "girl_1",
                              Ending::Resume},
                    StartCase{"selection_switch_off", false, "false", "", Ending::Resume},
                    StartCase{"selection_never_fetched", false, nullptr, "", Ending::Resume}),
    [](const testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

TEST_F(StartTest, QuittingOnTheFirstLaunchPanelBringsItBackWithoutASecondGiftUntilThePlayerAgrees) {
    stage_.saveLoader->RemoveData();  // the start data, "LaunchFirstTime" true
    // Each pass is one run of the application: launch, quit, read the file back. The second pass
    // starts from the 10 diamonds the first one saved, so a gift given twice would show as 20.
    for (int launch = 1; launch <= 2; ++launch) {
        // Started by hand and not through Launch, which takes entries of its own; here the store
        // must stay as RemoveData or the file left it.
        Controller().Init();
        Controller().InitGame();
        stage_.StepUntilSettled();

        EXPECT_TRUE(Shown(stage_.firstLaunchPanel)) << "launch " << launch;
        EXPECT_EQ(Controller().diamonds, 10) << "launch " << launch;
        EXPECT_EQ(stage_.diamondsLabel->text, "10") << "launch " << launch;
        EXPECT_FALSE(Controller().TransitionRunning());
        EXPECT_EQ(Statistics().levels_completed, 0);

        // The diamonds reach the file even without a move, and the flag is still up.
        Runtime().Quit();
        ReadTheFile();
        EXPECT_EQ(Saved<std::int32_t>("diamonds"), 10);
        EXPECT_TRUE(Saved<bool>("LaunchFirstTime")) << "launch " << launch;
        // Both launches use the same stage, so the panel is hidden by hand. Otherwise the second
        // pass would find it still up and prove nothing.
        stage_.firstLaunchPanel->SetActive(false);
    }

    // Agreeing begins play at "Start". No story version was set, so the money is 500000, and the
    // passage's own -5 leaves the 10 diamonds alone.
    stage_.mediator->OnAgreeButtonClicked();
    stage_.StepUntilSettled();
    EXPECT_FALSE(Saved<bool>("LaunchFirstTime"));
    EXPECT_EQ(Controller().currentLevel, "Start");
    EXPECT_EQ(Controller().money, 500000);
    EXPECT_EQ(Controller().diamonds, 10);
}

TEST_F(StartTest, ResumeShowsTheSavedPassageStageByStageWithoutChargingCountingOrSaving) {
    // RemoveData puts the start data in the store, with "LaunchFirstTime" true. The entries below
    // must turn it off, or the first launch panel would come up in place of the resume.
    stage_.saveLoader->RemoveData();
    const Testing::SavedEntries saved{
        {"LaunchFirstTime", Value(false)},      {"name", Text("Shop")},
        {"background", Text("street")},         {"character", Text("kaily")},
        {"money", Value(std::int32_t{80})},     {"diamonds", Value(std::int32_t{2})},
        {"audience", Value(std::int32_t{12})},  {"subscribers", Value(std::int32_t{3})},
        {"rating", Value(std::int32_t{40})},    {"scenes", Value(std::int32_t{5})},
        {"levelCount", Value(std::int32_t{7})}, {"levels_completed", Value(std::int32_t{9})}};
    for (const auto& [key, value] : saved) {
        SaveLoader::AddToSavedData(key, value);
    }
    // Taken after the seeding and before Init, so that a write made while starting up would show
    // as well.
    const auto before = StoreEntries();
    Controller().Init();
    Controller().InitGame();

    // Stage 1, the background: its picture and its 2.5 s swing, with the start panel still up.
    int frames = 0;
    // The limit of 400 frames ends the loop if the start panel never goes away; the range check
    // after it then fails.
    while (Shown(stage_.startPanel) && frames < 400) {
        // The character has to wait behind the screen for as long as stage 1 lasts.
        EXPECT_FLOAT_EQ(stage_.right->Rect().anchoredPosition.x, Game::Character::rightXPositionBehindScreen);
        Step();
        ++frames;
    }
    // At 60 frames a second, 2.5 s are 150 frames. Up to three more are allowed for steps around
    // the swing, such as loading the picture.
    EXPECT_GE(frames, 150);
    EXPECT_LE(frames, 153);
    EXPECT_EQ(stage_.backgroundImage->sprite->name, "street");
    EXPECT_FLOAT_EQ(stage_.background->Rect().anchoredPosition.x, 0);
    // Stage 2, the character, whatever the passage's "type": 0.5 s on the right, before any text.
    EXPECT_EQ(stage_.mainText->text, "");
    // One frame short of the 30 that the 0.5 s entry takes, so the text must still be empty.
    Step(29);
    EXPECT_EQ(stage_.mainText->text, "");
    stage_.StepUntilSettled();
    EXPECT_FLOAT_EQ(stage_.right->Rect().anchoredPosition.x, Game::Character::rightXPositionInScreen);
    EXPECT_EQ(stage_.right->sprite->name, "kaily");

    // Stages 3 and 4: the passage and the values as saved.
    EXPECT_EQ(stage_.mainText->text, "Shop open");
    EXPECT_EQ(stage_.nameText->text, "Kaily");
    EXPECT_EQ(stage_.moneyLabel->text, MoneyText(80));
    EXPECT_EQ(stage_.diamondsLabel->text, "2");
    EXPECT_EQ(stage_.audienceLabel->text, "12");
    EXPECT_EQ(stage_.subscribersLabel->text, "3");
    EXPECT_EQ(stage_.ratingLabel->text, "40");
    EXPECT_EQ(stage_.levelCountLabel->text, "Level 0");  // saved, but counted afresh in every run
    EXPECT_FLOAT_EQ(stage_.actionPanel->Rect().anchoredPosition.y, 0);

    // Nothing of the passage was applied again: no charge, no score, no animation, no scene, no save.
    EXPECT_EQ(Controller().money, 80);
    EXPECT_EQ(Controller().diamonds, 2);
    EXPECT_EQ(Controller().rating, 40);
    EXPECT_EQ(Controller().levelCount, 0);
    EXPECT_EQ(Controller().scenes, 5);
    EXPECT_EQ(Controller().scenesCount, 0);
    // Unlike levelCount, this statistic carries on from the saved 9, and the resume adds nothing
    // to it.
    EXPECT_EQ(Statistics().levels_completed, 9);
    EXPECT_FALSE(stage_.plusMoney->GetObject().GetComponent<Engine::Image>()->enabled);
    EXPECT_EQ(StoreEntries(), before);
    EXPECT_TRUE(log_.Messages(LogLevel::Error).empty());
}

TEST_F(StartTest, ASavedPassageTheStoryNoLongerHasBeginsANewPlayThrough) {
    // Without this version the start money would be 500000, so the 700000 below shows that the
    // fallback picks its money by the same rule as a restart.
    SetRemote({{"story_version", "new"}});
    Launch({{"name", Text("Chapter9")}, {"diamonds", Value(std::int32_t{6})}});

    EXPECT_EQ(log_.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "The saved passage \"Chapter9\" is not in the story; play begins anew at \"Start\""});
    EXPECT_EQ(Controller().currentLevel, "Start");
    EXPECT_EQ(stage_.mainText->text, "Begin");
    EXPECT_EQ(Controller().money, 700000);
    EXPECT_EQ(Controller().diamonds, 6);
    EXPECT_FALSE(Shown(stage_.startPanel));
    // The unknown name is replaced in the store too, so a later launch does not look for
    // "Chapter9" again.
    EXPECT_EQ(Saved<std::string>("name"), "Start");
}

struct RestartCase {
    const char* storyVersion;  // nullptr when the value was never fetched
    std::int32_t money;
};

class RestartTest : public StartTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, StartMoneyFollowsTheStoryVersionAndTheValuesBeginAgain) {
    const RestartCase& c = GetParam();
    if (c.storyVersion != nullptr) {
        SetRemote({{"story_version", c.storyVersion}});
    }
    // The values seeded here differ from what a restart should leave, except for the diamonds and
    // the statistics, which are kept. A value the restart forgot to reset would therefore be
    // noticed.
    Launch({{"name", Text("Hub")},
            {"background", Text("office")},
            {"character", Text("kaily")},
            {"money", Value(std::int32_t{123})},
            {"diamonds", Value(std::int32_t{7})},
            {"audience", Value(std::int32_t{5})},
            {"subscribers", Value(std::int32_t{9})},
            {"rating", Value(std::int32_t{60})},
            {"stars", Value(std::int32_t{4})},
            {"scenes", Value(std::int32_t{12})},
            {"timersCount", Value(std::int32_t{2})},
            {"levels_completed", Value(std::int32_t{3})},
            {"not_enough_money", Value(std::int32_t{2})}});
    // Moving to the passage already shown is still a full move: levels_completed goes from 3 to 4
    // here, and the restart takes it to 5.
    ASSERT_TRUE(Move("Hub"));
    ASSERT_EQ(Controller().levelCount, 0);

    ASSERT_TRUE(Move("Start"));

    EXPECT_EQ(Controller().currentLevel, "Start");
    EXPECT_EQ(Controller().money, c.money);  // the passage's own -999 is not charged
    EXPECT_EQ(stage_.moneyLabel->text, MoneyText(c.money));
    EXPECT_EQ(Controller().diamonds, 7);  // kept, and the passage's -5 is not charged
    EXPECT_EQ(Controller().audience, 0);
    EXPECT_EQ(Controller().subscribers, 0);
    EXPECT_EQ(Controller().rating, 0);
    EXPECT_EQ(Controller().stars, 0);
    EXPECT_EQ(Controller().timersCount, 0);
    EXPECT_EQ(Controller().scenes, 1);  // zeroed, then counted by the restart's own transition
    EXPECT_EQ(stage_.audienceLabel->text, "0");
    EXPECT_EQ(stage_.subscribersLabel->text, "0");
    EXPECT_EQ(stage_.ratingLabel->text, "0");
    EXPECT_EQ(stage_.levelCountLabel->text, "Level 0");
    // The plain passage: no block applied.
    EXPECT_EQ(stage_.mainText->text, "Begin");
    // The block that always applies would have made this "street".
    EXPECT_EQ(Controller().backgroundName, "office");
    EXPECT_EQ(Saved<std::string>("name"), "Start");
    EXPECT_EQ(Saved<std::int32_t>("money"), c.money);
    EXPECT_EQ(Saved<std::int32_t>("scenes"), 1);
    EXPECT_EQ(Saved<std::int32_t>("timersCount"), 0);
    // The statistics only ever grow.
    EXPECT_EQ(Statistics().levels_completed, 5);
    EXPECT_EQ(Statistics().not_enough_money, 2);
}

// Of these versions only the exact "new" gives 700000. The comparison is case-sensitive, so "New"
// falls back to 500000, as do "old" and a value never fetched.
INSTANTIATE_TEST_SUITE_P(Versions, RestartTest,
                         testing::Values(RestartCase{"new", 700000}, RestartCase{"old", 500000},
                                         RestartCase{"New", 500000}, RestartCase{"", 500000},
                                         RestartCase{nullptr, 500000}));

TEST_F(StartTest, ARestartToAStartWithoutTextShowsAnEmptyText) {
    StoryBuilder story;
    Testing::QuietPassage(story, "Start").Done();
    Testing::QuietPassage(story, "Hub").Text("Hub").Done();
    // Replaces the story loaded by the constructor. It has to come before Launch, which resumes at
    // the "Hub" of this story.
    LoadStory(story);
    Launch({{"name", Text("Hub")}, {"background", Text("office")}, {"character", Text("kaily")}});
    // Some text must be on the screen first, or the empty text after the restart would prove
    // nothing.
    ASSERT_EQ(stage_.mainText->text, "Hub");

    ASSERT_TRUE(Move("Start"));

    EXPECT_EQ(stage_.mainText->text, "");
    EXPECT_FLOAT_EQ(stage_.actionPanel->Rect().anchoredPosition.y, 0);  // the transition ran to its end
    EXPECT_TRUE(log_.Messages(LogLevel::Error).empty());
}

// The end of every transition writes the file, so a crash right after resumes at that passage; pause and
// quit write it too.
TEST_F(StartTest, EachTransitionPauseAndQuitWriteTheStatisticsAndTheStoreToTheFile) {
    Launch({{"name", Text("Hub")},
            {"background", Text("office")},
            {"character", Text("kaily")},
            {"money", Value(std::int32_t{100})},
            {"diamonds", Value(std::int32_t{1})}});
    EXPECT_FALSE(std::filesystem::exists(SavedGamePath()));  // a resume writes nothing
    ASSERT_TRUE(Move("Shop"));
    {
        Testing::ScopedSession afterACrash;
        // Neither Pause nor Quit has run yet, so what is read here was written by the transition
        // itself: 100 - 50 = 50 money and one level completed.
        ReadTheFile();
        EXPECT_EQ(Saved<std::string>("name"), "Shop");
        EXPECT_EQ(Saved<std::int32_t>("money"), 50);
        EXPECT_EQ(Saved<std::int32_t>("levels_completed"), 1);
    }
    const std::string written = Testing::ReadWholeFile(SavedGamePath());
    // Drops the lines of the launch and the move, so that the user property lines checked below
    // come from the pauses alone.
    log_.Clear();

    Runtime().Pause(false);  // coming back from a pause writes nothing
    EXPECT_EQ(Testing::ReadWholeFile(SavedGamePath()), written);
    EXPECT_TRUE(LinesWith(LogLevel::Info, "user property").empty());
    Runtime().Pause(true);
    EXPECT_EQ(LinesWith(LogLevel::Info, "\"levels_completed\""),
              std::vector<std::string>{"Analytics user property \"levels_completed\" add 1"});

    // The second move takes scenes and levels_completed to 2, while the money stays at 50.
    ASSERT_TRUE(Move("Hub"));
    Runtime().Quit();
    ReadTheFile();
    EXPECT_EQ(Saved<std::string>("name"), "Hub");
    EXPECT_EQ(Saved<std::int32_t>("money"), 50);
    EXPECT_EQ(Saved<std::int32_t>("levels_completed"), 2);
    EXPECT_EQ(Saved<std::int32_t>("scenes"), 2);
}

TEST_F(StartTest, APauseBeforeTheWiringStillWritesTheStore) {
    stage_.saveLoader->RemoveData();
    SaveLoader::AddToSavedData("money", Value(std::int32_t{42}));
    // Makes sure that no statistics are attached yet, so the pause has only the store itself to
    // write.
    ASSERT_EQ(Controller().statistics, nullptr);

    Runtime().Pause(true);

    ReadTheFile();
    EXPECT_EQ(Saved<std::int32_t>("money"), 42);
    // With no statistics there is no such entry in the file, and nothing is reported to analytics.
    EXPECT_FALSE(SaveLoader::GetFromSavedData()->Contains("levels_completed"));
    EXPECT_TRUE(LinesWith(LogLevel::Info, "user property").empty());
}

// The views reach the story only through what Init hands them: the mediator's calls, the stage's question.
TEST_F(StartTest, InitHandsTheViewsTheirWayIntoTheStory) {
    Launch({{"name", Text("Hub")}, {"money", Value(std::int32_t{100})}});
    // Held by reference and called as a view would call it. The answers are worked out at each
    // call, so the same object answers differently after the restart.
    const Game::Mediator::Story& story = stage_.mediator->story;
    EXPECT_EQ(story.currentPassage(), "Hub");
    EXPECT_FALSE(story.passageComing());
    EXPECT_FALSE(stage_.character->onStartPassage());
    EXPECT_FALSE(stage_.background->onStartPassage());

    story.recordCharacterChoice(true);
    EXPECT_TRUE(Statistics().character_choice);

    // Restart only begins the transition. The questions are asked before any frame is stepped,
    // while the passage is current but still on its way; settling the stage then ends that state.
    stage_.mediator->Restart();
    EXPECT_EQ(story.currentPassage(), "Start");
    EXPECT_TRUE(story.passageComing());
    EXPECT_TRUE(stage_.character->onStartPassage());
    EXPECT_TRUE(stage_.background->onStartPassage());
    stage_.StepUntilSettled();
    EXPECT_FALSE(story.passageComing());

    story.moveTo("Hub");
    EXPECT_EQ(Controller().currentLevel, "Hub");
}

}  // namespace
