/*
 * Checks how the character selection loads two labelled sets of pictures, numbers them by their
 * names, and lets a player choose one. The fixture puts pictures into a stage's catalogue; a test
 * then launches the stage and calls Load, which runs the model's loading coroutine and hands the
 * model to the view. From there the tests drive the model or the view and read back tiles, arrows,
 * log lines and saved values. Launch comes before Load in each of these tests, and the model
 * belongs to the view afterwards. The numbering rules are covered by a parameterized suite and by
 * a plain table for the index parser.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SnappingScrollView.h"
#include "game/ui/BackgroundSwitcher.h"
#include "game/ui/CharacterSelectionView.h"
#include "game/ui/CharacterSelectionViewModel.h"
#include "game/ui/CharacterVariant.h"
#include "tests/game/story/StageFixture.h"

namespace {

using Engine::LogLevel;
using Game::CharacterSelectionViewModel;
using Game::EGender;

// The catalogue label of the male set. It also appears word for word in the expected log lines, so
// changing it means changing those too.
constexpr const char* male = "MaleCharactersToSelect";
constexpr const char* female = "FemaleCharactersToSelect";

using Pictures = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The selection over the stage's catalogue with `pictures` labelled: the model is made and loaded as the
// mediator's set-up does, then handed to the stage's selection screen.
class SelectionTest : public Testing::StageFixture {
protected:
    // The pictures have to be in the options before the base class is built, so they travel
    // through the initializer list. The story is assembled in the body because story_ is a member
    // and does not exist until the base is complete.
    explicit SelectionTest(Pictures pictures) : StageFixture(Options(std::move(pictures))) {
        Testing::QuietPassage(story_, "Start").Text("Begin").Done();
        Testing::QuietPassage(story_, "Hub").Text("Hub").Done();
        LoadStory(story_);
    }
    // The sets differ in size, 2 male and 3 female, so a mix-up of the two shows in the counts.
    // The female set also has a middle picture, with neighbours on both sides.
    SelectionTest()
        : SelectionTest({{"0_m_jacket", {male}},
                         {"1_m_hoodie", {male}},
                         {"0_f_jacket", {female}},
                         {"1_f_scarf", {female}},
                         {"2_f_coat", {female}}}) {}

    // Static because it is called to make the base's argument, when there is no object yet to call
    // a member on.
    static Testing::Stage::Options Options(Pictures pictures) {
        Testing::Stage::Options options;
        options.labelledPictures = std::move(pictures);
        return options;
    }

    // Call it after Launch, since it uses the stage's mediator and view. The returned reference
    // stays usable after the hand-over because moving the unique_ptr does not move the model
    // itself.
    CharacterSelectionViewModel& Load() {
        auto made = std::make_unique<CharacterSelectionViewModel>(View(), nullptr, *stage_.mediator);
        // Taken before the move below, after which the local pointer is null.
        model_ = made.get();
        // The coroutine works on the model while this function still owns it, so the model must
        // not be released before the steps below have run.
        stage_.mediator->StartCoroutine(made->InitializeAsync());
        // Gives the coroutine time to load both labels before the view receives the model; the
        // tiles are compared with the loaded lists later.
        Step(3);
        View().Initialize(std::move(made));
        return *model_;
    }

    Game::CharacterSelectionView& View() { return *stage_.characterSelectionView; }
    // Writes each entry as number, colon, name, for example "2:2_f_coat". A picture stored under
    // the wrong number then differs visibly from its own name.
    static std::vector<std::string> Names(const CharacterSelectionViewModel::CharacterNames& names) {
        std::vector<std::string> listed;
        for (const auto& [number, name] : names) {
            listed.push_back(std::to_string(number) + ":" + name);
        }
        return listed;
    }
    // Uses the same "(none)" for an empty slot as Tiles does, so that the two lists can be
    // compared directly.
    static std::vector<std::string> Listed(const std::vector<CharacterSelectionViewModel::Sprite>& sprites) {
        std::vector<std::string> listed;
        for (const auto& sprite : sprites) {
            listed.push_back(sprite ? sprite->name : "(none)");
        }
        return listed;
    }
    // What each tile of a collection shows.
    static std::vector<std::string> Tiles(const Engine::Object& parent) {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            const Engine::Object& tile = parent.Child(i);
            // A tile marked for destruction can still be among the children. Counting it would mix
            // tiles that are on their way out with the current ones.
            if (tile.IsPendingDestroy()) {
                continue;
            }
            const Engine::Image& image = *tile.GetComponent<Game::CharacterVariant>()->image;
            // A disabled image counts as showing nothing even if it still holds a sprite.
            shown.push_back(image.enabled && image.sprite ? image.sprite->name : "(none)");
        }
        return shown;
    }
    // Previous first, then next: (false, true) means that the player can only go forward.
    std::pair<bool, bool> Arrows() {
        return {View().previousCharacterButton->enabled, View().nextCharacterButton->enabled};
    }

    // Not owned: the view holds the model once Load has run. Null until then.
    CharacterSelectionViewModel* model_ = nullptr;
    Testing::StoryBuilder story_;
};

// Follows one load to the places that it fills: the model's names, the view's tiles and the
// controller's map. It also pins the state before any input, which is the male set at its first
// picture.
TEST_F(SelectionTest, LoadsBothSetsIntoTheViewAndTheControllerThenSelectsTheMaleSet) {
    Launch({});
    const CharacterSelectionViewModel& model = Load();

    EXPECT_EQ(LinesWith(LogLevel::Info, "sprites."),
              (std::vector<std::string>{"MaleCharactersToSelect loaded with 2 sprites.",
                                        "FemaleCharactersToSelect loaded with 3 sprites."}));
    EXPECT_EQ(Names(model.MaleCharacterNames()), (std::vector<std::string>{"0:0_m_jacket", "1:1_m_hoodie"}));
    EXPECT_EQ(Names(model.FemaleCharacterNames()),
              (std::vector<std::string>{"0:0_f_jacket", "1:1_f_scarf", "2:2_f_coat"}));
    EXPECT_EQ(Tiles(*View().maleVariantsParent), Listed(model.MaleCharacters()));
    EXPECT_EQ(Tiles(*View().femaleVariantsParent), Listed(model.FemaleCharacters()));
    // Stops the test here if the map was never handed over, because the next lines dereference it.
    ASSERT_NE(Controller()._selectableCharacters, nullptr);
    // Both sets share one map keyed by picture name: 2 male + 3 female = 5.
    EXPECT_EQ(Controller()._selectableCharacters->size(), 5u);
    EXPECT_EQ(Controller()._selectableCharacters->at("2_f_coat"), model.FemaleCharacters()[2]);
    EXPECT_EQ(model.SelectedGender(), EGender::Male);
    EXPECT_TRUE(View().maleCollection->ActiveSelf());
    EXPECT_FALSE(View().femaleCollection->ActiveSelf());
    EXPECT_EQ(Arrows(), std::make_pair(false, true));
    EXPECT_FALSE(View().GetObject().ActiveSelf()) << "loading shows nothing";
}

// The empty defaults let a case leave out what it expects to be empty. An omitted list is still
// checked: leaving out errors means that no error may be logged.
struct NumberingCase {
    const char* name;
    Pictures pictures{};  // all in the male set unless labelled otherwise
    std::vector<std::string> maleNames{};
    std::vector<std::string> maleList{};
    std::vector<std::string> femaleNames{};
    std::vector<std::string> errors{};
    // Every delivered picture is counted, left out or not; a failed label writes no such line.
    std::vector<std::string> maleLoaded{};
};

// Gets its pictures from the test parameter, which the framework sets before it constructs the
// fixture; that is why the constructor may call GetParam.
class NumberingTest : public SelectionTest, public testing::WithParamInterface<NumberingCase> {
protected:
    NumberingTest() : SelectionTest(WithAFemalePicture(GetParam().pictures)) {}

    // A set without pictures fails to load, so each case that is about the male set has one female picture.
    static Pictures WithAFemalePicture(Pictures pictures) {
        // One female label anywhere is enough to leave the pictures as they are, including a
        // picture that carries both labels.
        for (const auto& [key, labels] : pictures) {
            for (const std::string& label : labels) {
                if (label == female) {
                    return pictures;
                }
            }
        }
        // Changes the function's own copy, not the parameter shared with the test body. It
        // explains the "0:0_f" that cases expect without listing such a picture.
        pictures.push_back({"0_f", {female}});
        return pictures;
    }
};

// Numbering has to run from 0 without holes. With 0, 2 and 3 only 0 stays: 2 and 3 are both
// reported against the missing 1, so a hole drops everything behind it. A negative number drops
// just its own picture, and of two pictures with the same number the later one replaces the
// earlier without an error. A label that fails to load leaves the male set empty, including its
// intact pictures.
TEST_P(NumberingTest, NumbersPicturesByTheirNamesAndLeavesOutTheOnesThatBreakTheNumbering) {
    const NumberingCase& c = GetParam();
    Launch({});
    const CharacterSelectionViewModel& model = Load();

    EXPECT_EQ(Names(model.MaleCharacterNames()), c.maleNames);
    EXPECT_EQ(Listed(model.MaleCharacters()), c.maleList);
    EXPECT_EQ(Names(model.FemaleCharacterNames()), c.femaleNames);
    // Compares the whole list of errors, so an unexpected one from elsewhere in the launch fails
    // the case as well.
    EXPECT_EQ(log_.Messages(LogLevel::Error), c.errors);
    // The tiles have to match the cleaned list, not the delivered pictures: a left-out picture
    // gets no tile.
    EXPECT_EQ(Tiles(*View().maleVariantsParent), c.maleList);
    EXPECT_EQ(LinesWith(LogLevel::Info, "MaleCharactersToSelect loaded"), c.maleLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, NumberingTest,
    testing::Values(
        NumberingCase{.name = "in_order",
                      .pictures = {{"0_a", {male}}, {"1_b", {male}}, {"2_c_d", {male}}},
                      .maleNames = {"0:0_a", "1:1_b", "2:2_c_d"},
                      .maleList = {"0_a", "1_b", "2_c_d"},
                      .femaleNames = {"0:0_f"},
                      .maleLoaded = {"MaleCharactersToSelect loaded with 3 sprites."}},
        NumberingCase{.name = "out_of_catalogue_order",
                      .pictures = {{"1_b", {male}}, {"0_a", {male}}},
                      .maleNames = {"0:0_a", "1:1_b"},
                      .maleList = {"0_a", "1_b"},
                      .femaleNames = {"0:0_f"},
                      .maleLoaded = {"MaleCharactersToSelect loaded with 2 sprites."}},
        NumberingCase{.name = "the_later_of_one_number_wins",
                      .pictures = {{"0_a", {male}}, {"0_b", {male}}},
                      .maleNames = {"0:0_b"},
                      .maleList = {"0_b"},
                      .femaleNames = {"0:0_f"},
                      .maleLoaded = {"MaleCharactersToSelect loaded with 2 sprites."}},
        NumberingCase{.name = "names_without_a_number",
                      .pictures = {{"a", {male}}, {"x_b", {male}}},
                      .femaleNames = {"0:0_f"},
                      .errors = {"Failed to parse sprite name: a", "Failed to parse sprite name: x_b"},
                      .maleLoaded = {"MaleCharactersToSelect loaded with 2 sprites."}},
        NumberingCase{
            .name = "a_gap",
            .pictures = {{"0_a", {male}}, {"2_c", {male}}, {"3_d", {male}}},
            .maleNames = {"0:0_a"},
            .maleList = {"0_a"},
            .femaleNames = {"0:0_f"},
            .errors = {"The picture \"2_c\" of \"MaleCharactersToSelect\" is numbered 2, but no picture is "
                       "numbered 1; it is left out",
                       "The picture \"3_d\" of \"MaleCharactersToSelect\" is numbered 3, but no picture is "
                       "numbered 1; it is left out"},
            .maleLoaded = {"MaleCharactersToSelect loaded with 3 sprites."}},
        NumberingCase{
            .name = "a_negative_number",
            .pictures = {{"-1_a", {male}}, {"0_b", {male}}},
            .maleNames = {"0:0_b"},
            .maleList = {"0_b"},
            .femaleNames = {"0:0_f"},
            .errors = {"The picture \"-1_a\" of \"MaleCharactersToSelect\" has a negative number; it is "
                       "left out"},
            .maleLoaded = {"MaleCharactersToSelect loaded with 2 sprites."}},
        NumberingCase{.name = "a_failed_label",
                      .pictures = {{"0_m", {male}}, {"1_m_broken", {male}}, {"0_f", {female}}},
                      .femaleNames = {"0:0_f"},
                      .errors = {"Failed to load sprites with label: MaleCharactersToSelect"}},
        NumberingCase{
            .name = "a_name_in_both_sets",
            .pictures = {{"0_both", {male, female}}, {"0_f", {female}}},
            .maleNames = {"0:0_both"},
            .maleList = {"0_both"},
            .femaleNames = {"0:0_f"},
            .errors = {"The picture \"0_both\" is in both sets; \"FemaleCharactersToSelect\" leaves it out"},
            .maleLoaded = {"MaleCharactersToSelect loaded with 1 sprites."}}),
    [](const testing::TestParamInfo<NumberingCase>& param) { return std::string(param.param.name); });

// The text before the first underscore must be one whole number. A sign and surrounding spaces are
// accepted (" 4 _x" gives 4), but not a space inside ("2 3_x") or two signs. The underscore is
// required, so "2" has no index, while nothing needs to follow it, so "2_" gives 2. 4294967296 is
// 2 to the power of 32 and does not fit into 32 bits; it must give no index instead of wrapping
// round to 0.
TEST(SpriteIndexTest, ReadsTheWholeNumberBeforeTheFirstUnderscore) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {{"0_female_jacket", 0},
                                                                         {"12_x", 12},
                                                                         {"007_x", 7},
                                                                         {"+3_x", 3},
                                                                         {" 4 _x", 4},
                                                                         {"-2_x", -2},
                                                                         {"2_", 2},
                                                                         {"1_a_b", 1},
                                                                         {"x_1", std::nullopt},
                                                                         {"2", std::nullopt},
                                                                         {"_x", std::nullopt},
                                                                         {"2x_y", std::nullopt},
                                                                         {"+-2_x", std::nullopt},
                                                                         {"4294967296_x", std::nullopt},
                                                                         {"2 3_x", std::nullopt}};
    for (const auto& [name, number] : cases) {
        EXPECT_EQ(CharacterSelectionViewModel::GetSpriteIndex(name), number) << name;
    }
}

TEST_F(SelectionTest, TheArrowsShowWhereAnotherPictureLiesAndSwitchingGenderBeginsItsSetAgain) {
    Launch({});
    CharacterSelectionViewModel& model = Load();
    // Inside this test the name hides the fixture's Step, which Load calls in its own scope.
    struct Step {
        EGender gender;
        int index;  // -1: only the gender is selected
        int expectedIndex;
        std::pair<bool, bool> arrows;
    };
    // The steps build on each other, so their order matters. Selecting Female again at index 2
    // keeps 2, because the gender did not change. The last step shows the reset: the female set
    // was left at 1, and coming back to it gives 0. Index 1 of the three female pictures is the
    // one place where both arrows are on.
    const Step steps[] = {
        {EGender::Male, 1, 1, {true, false}},    {EGender::Male, 0, 0, {false, true}},
        {EGender::Female, 2, 2, {true, false}},  {EGender::Female, -1, 2, {true, false}},
        {EGender::Female, 1, 1, {true, true}},   {EGender::Male, -1, 0, {false, true}},
        {EGender::Female, -1, 0, {false, true}},
    };
    for (const Step& step : steps) {
        model.SelectGender(step.gender);
        // Skipped for -1, so that the index left by the gender selection itself is what gets
        // checked.
        if (step.index >= 0) {
            model.SelectCharacter(step.index);
        }
        EXPECT_EQ(model.SelectedCharacterIndex(), step.expectedIndex)
            << EGenderName(step.gender) << step.index;
        EXPECT_EQ(Arrows(), step.arrows) << EGenderName(step.gender) << step.index;
    }
}

TEST_F(SelectionTest, GenderButtonsShowTheirCollectionFromItsFirstTileAndCrossFadeTheirLooks) {
    Launch({});
    CharacterSelectionViewModel& model = Load();
    // Moves the male set off its first picture, so that panel 0 below cannot simply be the old
    // position carried over.
    model.SelectCharacter(1);
    View().SetGender(EGender::Female);
    // Lets the cross-fade finish. The expected alphas are its end values, 1 and 0, and would not
    // hold halfway through.
    Advance(1);
    EXPECT_TRUE(View().femaleCollection->ActiveSelf());
    EXPECT_FALSE(View().maleCollection->ActiveSelf());
    EXPECT_EQ(View().femaleScroll->CurrentPanel(), 0);
    EXPECT_FLOAT_EQ(View().femaleBackgroundSwitcher->selectedBackgroundImage->color.a, 1);
    EXPECT_FLOAT_EQ(View().femaleBackgroundSwitcher->defaultBackgroundImage->color.a, 0);
    EXPECT_FLOAT_EQ(View().maleBackgroundSwitcher->selectedBackgroundImage->color.a, 0);
    EXPECT_FLOAT_EQ(View().maleBackgroundSwitcher->defaultBackgroundImage->color.a, 1);
    // Unknown belongs to neither collection, and the view refuses it with an exception instead of
    // leaving the screen half switched.
    EXPECT_THROW(View().SetGender(EGender::Unknown), std::out_of_range);
}

// The order of effects is the point here, and the final state alone could not show it. The test
// therefore wraps the restart callback and records the state at the moment of the restart.
TEST_F(SelectionTest, ContinueSavesTheChoiceReportsItRestartsAndThenCloses) {
    // Names "Hub" at launch, so that finding "Start" at the end is a real change of passage.
    Launch({{"name", Game::Value(std::string("Hub"))}});
    CharacterSelectionViewModel& model = Load();
    model.SelectGender(EGender::Female);
    model.SelectCharacter(2);
    View().Open();
    // Drops the lines logged during loading and selecting, so that the check below sees those
    // written from Continue on.
    log_.Clear();

    std::vector<std::string> seenAtRestart;
    // A copy, taken before the member is replaced. Calling the member from inside the wrapper
    // would make the wrapper call itself without end.
    auto moveTo = stage_.mediator->story.moveTo;
    stage_.mediator->story.moveTo = [&](const std::string& passage) {
        seenAtRestart = {Saved<std::string>("you"),
                         testing::PrintToString(LinesWith(LogLevel::Info, "character_choice")),
                         View().GetObject().ActiveSelf() ? "open" : "closed", passage};
        // Passes the call on, otherwise the restart would not happen and the later check of
        // currentLevel would fail.
        moveTo(passage);
    };
    model.Continue();
    // Continue's work is not finished when it returns, so the stage has to run on before the
    // results are read.
    stage_.StepUntilSettled();

    // At the restart the choice is already saved and reported while the screen is still open.
    // Closing comes afterwards, as the next check confirms.
    EXPECT_EQ(seenAtRestart,
              (std::vector<std::string>{
                  "2_f_coat",
                  testing::PrintToString(std::vector<std::string>{
                      "Analytics event \"character_choice\" sex=\"Female\" character_chosen=\"2_f_coat\""}),
                  "open", "Start"}));
    EXPECT_FALSE(View().GetObject().ActiveSelf());
    EXPECT_EQ(Controller().currentLevel, "Start");
    // Reopened later, it shows the choice as it was left.
    EXPECT_EQ(model.SelectedGender(), EGender::Female);
    EXPECT_EQ(model.SelectedCharacterIndex(), 2);
}

// Hands its single male picture straight to SelectionTest. Going through NumberingTest would add a
// female picture, and the empty set would be gone.
class EmptySelectionTest : public SelectionTest {
protected:
    EmptySelectionTest() : SelectionTest(Pictures{{"0_m", {male}}}) {}
};

// Selecting the empty set is allowed; the index stays at 0 although no picture has that number.
// Continue looks the number up, finds nothing and stops before it reports a choice or closes the
// screen.
TEST_F(EmptySelectionTest, AnEmptySetShowsTheNextArrowAndContinueOnlyWarns) {
    Launch({{"name", Game::Value(std::string("Hub"))}});
    CharacterSelectionViewModel& model = Load();
    model.SelectGender(EGender::Female);
    EXPECT_EQ(Arrows(), std::make_pair(false, true));
    View().Open();

    // No stepping follows, so the warning has to be written during the call itself.
    model.Continue();

    EXPECT_EQ(LinesWith(LogLevel::Warning, "Continue"),
              std::vector<std::string>{"No Female character is numbered 0; Continue does nothing"});
    EXPECT_TRUE(View().GetObject().ActiveSelf());
    EXPECT_EQ(Saved<std::string>("you"), "");
    EXPECT_TRUE(LinesWith(LogLevel::Info, "character_choice").empty());
}

}  // namespace
