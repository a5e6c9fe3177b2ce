#include <gtest/gtest.h>

#include <string>

#include "game/ui/ShownPassageReporter.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

// Moves that change no picture and bring no character in end within the frame of the tap; each still counts
// as one passage shown, as do the slower ones around them.
class ShownPassageReporterTest : public Testing::GameFixture {
protected:
    ShownPassageReporterTest() {
        content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                            .Passage("Start")
                                            .Text("Opening night.")
                                            .Link("Walk in", "Hall")
                                            .Done()
                                            .Passage("Hall")
                                            .Text("You take a seat.")
                                            .Link("Stay", "Hall")
                                            .Link("Leave", "Street")
                                            .Done()
                                            .Passage("Street")
                                            .Text("Rain.")
                                            .Set("background", "cinema_street")
                                            .Link("Back", "Hall")
                                            .Done()
                                            .Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
    }

    const Game::ShownPassageReporter& Reporter() {
        return *Runtime().FindObjectOfType<Game::ShownPassageReporter>();
    }
};

TEST_F(ShownPassageReporterTest, EveryPassageShownCountsOnceHoweverQuicklyItsMoveEnds) {
    Boot();
    Advance(3.5);
    Settle();
    TapButton("Agree");
    // The fixture's settle ends half a second after the move; the panels' slide runs a little longer.
    Advance(1);
    ASSERT_EQ(Reporter().PassagesShown(), 1u);
    struct Step {
        const char* tap;
        const char* shown;
    };
    const Step steps[] = {
        {"Walk in", "Hall"}, {"Stay", "Hall"}, {"Leave", "Street"}, {"Back", "Hall"}, {"Stay", "Hall"}};
    std::uint64_t shown = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        TapButton(step.tap);
        Advance(1);
        EXPECT_EQ(Reporter().PassagesShown(), ++shown);
        EXPECT_EQ(Reporter().CurrentPassage().name, step.shown);
    }
}

}  // namespace
