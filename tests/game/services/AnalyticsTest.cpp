/*
 * Plays a short story with analytics pointed at a local collector and compares what arrives, item
 * by item, with the expected sequence. The constructor sets the endpoint and key before the
 * application boots, and Delivered turns the collected items into plain lines. One test covers a
 * run, a pause, a quit and a second start, because the items of the quit are delivered by the
 * start that follows it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/Analytics.h"
#include "tests/support/AnalyticsCollector.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

// Goes into the settings and is then looked for in two places: each request must carry it, and no
// log line may contain it.
constexpr const char* apiKey = "9da510ed47269d866ddfb3c1f48f86aa";

// The game played through its real scenes with the analytics service on loopback.
class AnalyticsTest : public Testing::GameFixture {
protected:
    AnalyticsTest() {
        // The front row costs 600000, more than the player has at the start, so tapping it is
        // refused and produces the event for missing money. The player stays on Start, where the
        // other link can still be tapped.
        content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                            .Passage("Start")
                                            .Text("Opening night.")
                                            .Link("Buy the front row", "FrontRow")
                                            .Link("Walk in", "Hall")
                                            .Done()
                                            .Passage("FrontRow")
                                            .Set("money", -600000)
                                            .Link("Leave", "end")
                                            .Done()
                                            .Passage("Hall")
                                            .Text("You take a seat.")
                                            .Link("Leave", "end")
                                            .Done()
                                            .Passage("end")
                                            .Text("The lights go down.")
                                            .Link("Play again", "Start")
                                            .Done()
                                            .Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
        settings_.Set("analytics_endpoint", service_.Url());
        settings_.Set("analytics_api_key", apiKey);
    }


    // Each delivered item as one line: the event and its properties, or the property and its added value.
    std::vector<std::string> Delivered() const {
        std::vector<std::string> lines;
        for (const auto& item : service_.Delivered()) {
            // An event becomes a line such as not_enough_coins {"level":"FrontRow"}, a property
            // one such as add levels_completed 3. The values are dumped as JSON, so a string value
            // keeps its quotes.
            lines.push_back(item["kind"] == "event"
                                ? item["name"].get<std::string>() + " " + item["properties"].dump()
                                : item["operation"].get<std::string>() + " " +
                                      item["property"].get<std::string>() + " " + item["value"].dump());
        }
        return lines;
    }

    // Belongs to the fixture and not to the application, so it outlives the restart and gathers
    // the items of both runs in one sequence.
    Testing::AnalyticsCollector service_;
};

// What every start of the application sends: the session, and the first-launch event with its properties,
// because analytics looks at the saved data before the file has been read.
const std::vector<std::string> launch = {
    "session_start {}",          "App Launched First Time {}",
    "add timers_seen 0",         "add levels_completed 0",
    "add chapter_completed 0",   "add ads_seen 0",
    "add rewarded_seen 0",       "add not_enough_money 0",
    "add not_enough_diamonds 0", R"(add character_choice "false")",
    "App Launched {}",           "Main VC did load {}",
};

TEST_F(AnalyticsTest, APlayThroughSendsItsEventsAndUserPropertiesInOrder) {
    BootToGame();
    TapButton("Agree");
    TapButton("Buy the front row");
    TapButton("Walk in");
    TapButton("Leave");
    TapButton("Menu");
    // The pause sends the set of user properties once; the quit below sends the same set again.
    Runtime().Pause(true);
    Runtime().Pause(false);
    Advance(0.5);
    // The quit's items are on disk; the next start sends them before its own.
    QuitAndStartAgain();
    // Without this second boot the items saved at the quit would not reach the collector.
    BootToGame();

    std::vector<std::string> expected = launch;
    const std::vector<std::string> play = {
        R"(not_enough_coins {"level":"FrontRow"})",
        "game_completion {}",
        "Menu {}",
    };
    // The values after play: one purchase refused for money and three levels completed. The
    // character choice is written "False" here but "false" at launch, and the comparison is
    // case-sensitive.
    const std::vector<std::string> properties = {
        "add timers_seen 0",         "add levels_completed 3",
        "add chapter_completed 0",   "add ads_seen 0",
        "add rewarded_seen 0",       "add not_enough_money 1",
        "add not_enough_diamonds 0", R"(add character_choice "False")",
    };
    expected.insert(expected.end(), play.begin(), play.end());
    expected.insert(expected.end(), properties.begin(), properties.end());  // at the pause
    expected.insert(expected.end(), properties.begin(), properties.end());  // at the quit
    expected.push_back("session_end {}");
    // The second start repeats the launch list unchanged, zeros included, although the first run
    // had raised some of the counters.
    expected.insert(expected.end(), launch.begin(), launch.end());
    // Comparing the whole lists makes a missing, extra or reordered item fail the test.
    EXPECT_EQ(Delivered(), expected);

    for (const auto& request : service_.Requests()) {
        EXPECT_EQ(request.apiKey, apiKey);
    }
    for (const std::string& line : log_.Messages()) {
        EXPECT_EQ(line.find(apiKey), std::string::npos) << line;
    }
}

}  // namespace
