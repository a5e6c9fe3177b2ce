/*
 * Plays small stories through the real scenes to check what a choice button shows of its price and
 * what a tap on an unaffordable choice does. Each test starts with Play, which boots the game and
 * accepts the first launch, and then finds buttons by caption and reduces their look to a Marks
 * value that can be compared. The tests also copy the saved-data store, the save file and the
 * statistics before an action and compare them afterwards, to show that pricing and refusals leave
 * the game's state alone apart from the refusal counter.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ScreenReader.h"
#include "game/choices/Cell.h"
#include "game/persistence/SaveLoader.h"
#include "game/persistence/Statistics.h"
#include "game/choices/RefusalNotice.h"
#include "game/story/NewMainViewController.h"
#include "game/ui/Mediator.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Game::Cell;
using Testing::StoryBuilder;

// Reads in binary mode so that two copies can be compared byte for byte. A file that cannot be
// opened gives an empty string, which is why a test that relies on the contents first asserts that
// they are not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What a choice button shows of its price.
struct Marks {
    std::string money = "";     // the amount on the money mark; empty: no mark
    std::string diamonds = "";  // likewise for diamonds
    bool moneyShort = false;
    bool diamondsShort = false;
    bool dimmed = false;
    bool operator==(const Marks&) const = default;
};

// GoogleTest finds this by argument lookup and uses it in failure messages. An unaffordable price
// of 15 diamonds prints as {money "", diamonds "15" short, dimmed}.
void PrintTo(const Marks& marks, std::ostream* out) {
    *out << "{money \"" << marks.money << "\"" << (marks.moneyShort ? " short" : "") << ", diamonds \""
         << marks.diamonds << "\"" << (marks.diamondsShort ? " short" : "")
         << (marks.dimmed ? ", dimmed" : "") << "}";
}

// The game through its real scenes: the first launch's 10 diamonds and the restart's $500K.
class CellTest : public Testing::GameFixture {
protected:
    // Both stories must be in the content before the boot. Controller, Hud and Button depend on
    // the scenes this brings up, so a test calls it first.
    void Play(const StoryBuilder& story) {
        content_.Text("ParsedJSON_Old", story.Build());
        content_.Text("ParsedJSON_New", StoryBuilder().Passage("Start").Done().Build());
        BootToGame();
        TapButton("Agree");
    }

    Game::NewMainViewController& Controller() { return *Game::NewMainViewController::instance.Get(); }
    Game::Mediator& Hud() { return *Runtime().FindObjectOfType<Game::Mediator>(); }

    // Matches the whole caption. When nothing matches it throws, which ends the test with the
    // caption in the message instead of handing back a null cell.
    Cell& Button(const std::string& caption) {
        for (Cell* cell : Runtime().FindObjectsOfType<Cell>()) {
            if (cell->cellText->text == caption) {
                return *cell;
            }
        }
        throw std::runtime_error("no choice \"" + caption + "\" on the screen");
    }

    // A mark counts when both the price tag and the mark's own root are active, so an amount left
    // in a hidden label reads as no mark. Shortness is judged by the label's colour and dimming by
    // any face colour other than white.
    static Marks Shown(const Cell& cell) {
        Marks marks;
        auto read = [&](const Cell::PriceMark& mark, std::string& amount, bool& isShort) {
            if (cell.priceTag->ActiveSelf() && mark.root->ActiveSelf()) {
                amount = mark.amount->text;
                isShort = mark.amount->color == Cell::shortColour;
            }
        };
        read(cell.moneyMark, marks.money, marks.moneyShort);
        read(cell.diamondsMark, marks.diamonds, marks.diamondsShort);
        marks.dimmed = cell.face->color != Engine::Color::White();
        return marks;
    }

    // The search includes inactive objects, because the notice is inactive once it has faded and
    // the tests still need to reach it then.
    Game::RefusalNotice& Notice() { return *Runtime().FindObjectOfType<Game::RefusalNotice>(true); }

    // The saved-data store, each value with its kind.
    static std::vector<std::pair<std::string, std::string>> Store() {
        // The index of the value's kind goes before its text, so a value that changed its kind but
        // kept its text still makes two copies differ.
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [key, value] : *Game::SaveLoader::GetFromSavedData()) {
            entries.emplace_back(key, std::to_string(value.index()) + ":" + Game::TextOf(value));
        }
        return entries;
    }
};

// One passage of each kind of price, all offered by "Start".
StoryBuilder PricedStory() {
    // Negative amounts are costs and positive ones payments. The sums lie on both sides of the
    // starting 10 diamonds and $500K: Limo at 3 and Catering at $20K can be paid, Palette at 15
    // and Gala at $600K cannot.
    StoryBuilder story;
    story.Passage("Start")
        .Text("Opening night.")
        .Set("met", "yes")
        .Link("Catering", "Catering")
        .Link("Limo", "Limo")
        .Link("Palette", "Palette")
        .Link("Gala", "Gala")
        .Link("Both", "Both")
        .Link("Sponsor", "Sponsor")
        .Link("Tip", "Tip")
        .Link("Again", "Start")
        .Done();
    story.Passage("Catering").Set("money", -20000).Done();
    story.Passage("Limo").Set("diamonds", -3).Done();
    story.Passage("Palette").Set("diamonds", -15).Done();
    story.Passage("Gala").Set("money", -600000).Done();
    story.Passage("Both").Set("money", -1000).Set("diamonds", -12).Done();
    story.Passage("Sponsor").Set("money", 100000).Set("diamonds", 0).Done();
    // The price as the passage resolves against what "Start" saved.
    story.Passage("Tip").If().Condition("met", "yes").Set("diamonds", -2).Done().Done();
    return story;
}

TEST_F(CellTest, CostlyChoicesShowTheirPriceAndThoseThePlayerCannotPayShowSo) {
    Play(PricedStory());

    // An empty refusal means the choice can be taken. The marks and the refusal are checked apart,
    // since one is what the button displays and the other what its price calculation answers.
    struct Case {
        std::string caption;
        Marks marks;
        std::string refusal;
    };
    const Case cases[] = {
        {"Catering", {.money = "$20K"}, ""},
        {"Limo", {.diamonds = "3"}, ""},
        {"Palette",
         {.diamonds = "15", .diamondsShort = true, .dimmed = true},
         "Not enough diamonds: this costs 15, you have 10"},
        {"Gala",
         {.money = "$600K", .moneyShort = true, .dimmed = true},
         "Not enough money: this costs $600K, you have $500K"},
        // The money is charged first, so the diamonds are what the player is short of.
        {"Both",
         {.money = "$1K", .diamonds = "12", .diamondsShort = true, .dimmed = true},
         "Not enough diamonds: this costs 12, you have 10"},
        {"Sponsor", {}, ""},  // a payment is no price
        {"Tip", {.diamonds = "2"}, ""},
        {"Again", {}, ""},  // a restart charges nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const Cell& cell = Button(c.caption);
        EXPECT_EQ(Shown(cell), c.marks);
        EXPECT_EQ(cell.Price().refusal, c.refusal);
    }
}

// The 5 added diamonds raise 10 to 15, which is exactly Palette's price, so having just enough
// counts as being able to pay. Both needs 12 and loses its short mark as well.
TEST_F(CellTest, PricesFollowTheValuesWithoutLoggingSavingOrCountingAnything) {
    Play(PricedStory());
    ASSERT_TRUE(Shown(Button("Palette")).dimmed);
    // A pause writes the save file, so the copy taken next holds the state from just before the
    // diamonds are added.
    Runtime().Pause(true);
    Runtime().Pause(false);
    const std::string file = ReadFile(SavedGamePath());
    const auto store = Store();
    const auto lines = log_.Messages();
    // Copied by value, so the counters as they were remain for comparison while the controller's
    // own go on living.
    const Game::Statistics statistics = *Controller().statistics;

    ASSERT_TRUE(Controller().AddDiamonds(5));
    Step();

    EXPECT_EQ(Shown(Button("Palette")), (Marks{.diamonds = "15"}));
    EXPECT_EQ(Shown(Button("Both")), (Marks{.money = "$1K", .diamonds = "12"}));
    // The store still equals its copy although the diamonds have gone up, so AddDiamonds changes
    // the amount without writing it there.
    EXPECT_EQ(Store(), store);
    EXPECT_EQ(ReadFile(SavedGamePath()), file);
    EXPECT_EQ(log_.Messages(), lines);  // events too are logged as they are sent
    EXPECT_EQ(Controller().statistics->not_enough_diamonds, statistics.not_enough_diamonds);
    EXPECT_EQ(Controller().statistics->levels_completed, statistics.levels_completed);
    EXPECT_EQ(Controller().currentLevel, "Start");
}

TEST_F(CellTest, ARefusedTapShakesTheButtonAndSaysWhatIsMissingUntilItFades) {
    Play(StoryBuilder()
             .Passage("Start")
             .Text("Opening night.")
             .Link("Palette", "Palette")
             .Link("Walk in", "Hall")
             .Done()
             .Passage("Palette")
             .Text("Radiant.")
             .Set("diamonds", -15)
             .Done()
             .Passage("Hall")
             .Done());
    // The file as the last pause wrote it.
    Runtime().Pause(true);
    Runtime().Pause(false);
    // Holds what a refused tap must not touch: the two amounts on display, the passage text, the
    // current passage, the save file and the store. One comparison then covers them all.
    struct Snapshot {
        std::vector<std::string> hud;
        std::string text, passage, file;
        std::vector<std::pair<std::string, std::string>> store;
        bool operator==(const Snapshot&) const = default;
    };
    auto take = [&] {
        return Snapshot{{Hud().moneyText.front()->text, Hud().diamondsText.front()->text},
                        Controller().mainText->text,
                        Controller().currentLevel,
                        ReadFile(SavedGamePath()),
                        Store()};
    };
    const Snapshot before = take();
    const std::vector<std::string> textsBefore = Engine::ScreenReader::Texts(Runtime());
    ASSERT_FALSE(before.file.empty());

    // The reference is kept from before the tap so that the same button can be watched while it
    // shakes and after it has come to rest.
    const auto& palette = Button("Palette");
    // The tap goes to the button's place on the screen, so it takes the same route as a player's
    // touch instead of calling the cell directly.
    for (const auto& button : Engine::ScreenReader::Buttons(Runtime())) {
        if (button.caption == "Palette") {
            Tap(button.centre);
        }
    }
    // A few frames catch the button in the middle of its shake. Settling first would find it back
    // at zero and prove nothing.
    Step(6);
    EXPECT_NE(palette.body->anchoredPosition.x, 0) << "the button shakes";
    Settle();

    EXPECT_EQ(take(), before);
    EXPECT_EQ(Controller().statistics->not_enough_diamonds, 1);
    EXPECT_EQ(palette.body->anchoredPosition.x, 0) << "and comes to rest where it was";
    ASSERT_TRUE(Notice().GetObject().ActiveInHierarchy());
    EXPECT_EQ(Notice().GetObject().Name(), "RefusalNotice");
    EXPECT_EQ(Notice().label->text, "Not enough diamonds: this costs 15, you have 10");
    // The notice's text is expected after all the others, and the comparison is by order, so a
    // notice read out earlier would fail here.
    std::vector<std::string> withNotice = textsBefore;
    withNotice.push_back("Not enough diamonds: this costs 15, you have 10");
    EXPECT_EQ(Engine::ScreenReader::Texts(Runtime()), withNotice);

    // Once the hold and the fade are both over, the notice is inactive and the screen's texts
    // match those from before the tap.
    Advance(Game::RefusalNotice::holdSeconds + Game::RefusalNotice::fadeSeconds);
    EXPECT_FALSE(Notice().GetObject().ActiveInHierarchy());
    EXPECT_EQ(Engine::ScreenReader::Texts(Runtime()), textsBefore);
    EXPECT_EQ(take(), before);
}

}  // namespace
