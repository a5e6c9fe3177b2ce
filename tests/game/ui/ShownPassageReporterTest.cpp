#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ConsoleFrontEnd.h"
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
    BootToGame();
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

// The console reads the values where the game scene's reporter says they are, so they come first on every
// screen: over the first-launch panel, which is drawn over them, and over a passage, drawn under them.
TEST_F(ShownPassageReporterTest, ConsoleShowsTheValuesFirstOnEveryScreen) {
    Boot();
    std::istringstream input("3\n");
    std::ostringstream output;
    Engine::ConsoleFrontEnd(Runtime(), input, output).Run();
    // Each screen follows the prompt of the tap that brought it, after an empty line.
    std::vector<std::string> screens;
    std::string text = output.str();
    for (std::size_t at = 0; (at = text.find("\n", at)) != std::string::npos && at + 1 < text.size(); ++at) {
        if (at == 0 || text.compare(at - 2, 2, "> ") == 0) {
            screens.push_back(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
        }
    }
    ASSERT_EQ(screens.size(), 2u) << output.str();
    EXPECT_EQ(screens[0], "Money $0  Diamonds 10  Audience 0  Subscribers 0  Rating 0  Level 0");
    EXPECT_EQ(screens[1], "Money $500K  Diamonds 10  Audience 0  Subscribers 0  Rating 0  Level 0");
}

}  // namespace
