#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace {

// "Shop" costs more than the start money, so a move there is refused and the walk stays on "Start"; "Bed"
// has no choices. With seed 17 the picks are 0, 0, 1, 1: two refusals, "Park", then "Bed".
constexpr const char* story = R"({"passages": [
  {"name": "Start", "type": "left", "text": "Hello,\n  {0}   world ", "0": "you",
   "links": [{"name": "Buy a car", "link": "Shop"}, {"name": "Walk", "link": "Park"}]},
  {"name": "Shop", "type": "left", "text": "Shop", "money": -900000, "links": [{"name": "Leave", "link": "Start"}]},
  {"name": "Park", "type": "right", "text": "Park", "mood": "calm", "audience": 3,
   "links": [{"name": "Home", "link": "Start"}, {"name": "Sleep", "link": "Bed"}]},
  {"name": "Bed", "type": "left", "text": "Bed"}
]})";

class WalkCommandTest : public ::testing::Test {
protected:
    WalkCommandTest() { std::ofstream(folder_.File("story.json"), std::ios::binary) << story; }

    Testing::ProgramOutcome Walk(int steps, const std::string& seed) {
        return Testing::RunProgram("walk --story '" + folder_.File("story.json") + "' --steps " +
                                       std::to_string(steps) + " --seed " + seed + " --trace '" +
                                       folder_.File("trace") + "' --final '" + folder_.File("final") + "'",
                                   folder_);
    }
    std::string Trace() const { return Testing::ReadWholeFile(folder_.File("trace")); }
    std::string Final() const { return Testing::ReadWholeFile(folder_.File("final")); }

    // The figures line, which is the last of standard output.
    static nlohmann::json Figures(const Testing::ProgramOutcome& run) {
        std::string out = run.out;
        while (!out.empty() && out.back() == '\n') {
            out.pop_back();
        }
        return nlohmann::json::parse(out.substr(out.find_last_of('\n') + 1));
    }

    Testing::TempDirectory folder_;
};

TEST_F(WalkCommandTest, RefusedMovesStayAndCountAsSteps) {
    Testing::ProgramOutcome run = Walk(4, "17");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Trace(),
              "Hello, you world \tBuy a car|Walk\t0\n"
              "Hello, you world \tBuy a car|Walk\t0\n"
              "Hello, you world \tBuy a car|Walk\t1\n"
              "Park\tHome|Sleep\t1\n");
    // Nothing of the refused "Shop" reached the store; "text" and "else" are left out.
    EXPECT_EQ(
        Final(),
        "0=you\nLaunchFirstTime=True\nads_seen=0\naudience=3\nbackground=start\nchapter_completed=0\n"
        "character=you\ncharacter_choice=False\nclothes=default\ndiamonds=0\nlevel=Start\nlevelCount=0\n"
        "levels_completed=3\nmoney=500000\nmood=calm\nname=Bed\nnot_enough_diamonds=0\n"
        "not_enough_money=2\nrating=0\nreview=False\nrewarded_seen=0\nscenes=3\n"
        "speaking_character=you\nstars=0\nsubscribers=0\ntimersCount=0\ntimers_seen=0\ntype=left\nyou=\n");
    nlohmann::json figures = Figures(run);
    EXPECT_EQ(figures["steps"], 4);
    for (const char* key : {"load_ms", "step_us", "save_ms", "save_bytes", "rss_mb"}) {
        EXPECT_TRUE(figures[key].is_number()) << key;
    }
    EXPECT_GT(figures["save_bytes"].get<int>(), 0);
}

TEST_F(WalkCommandTest, APassageWithoutChoicesEndsTheWalkNamingIt) {
    Testing::ProgramOutcome run = Walk(5, "17");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The passage \"Bed\" has no choices"), std::string::npos) << run.err;
    // What was walked is still written.
    EXPECT_EQ(Figures(run)["steps"], 4);
    EXPECT_EQ(Trace().substr(Trace().rfind("Park")), "Park\tHome|Sleep\t1\n");
    EXPECT_NE(Final().find("name=Bed\n"), std::string::npos);
}

TEST_F(WalkCommandTest, SeedZeroStartsTheRandomStateAt2463534242) {
    ASSERT_EQ(Walk(6, "2463534242").exitCode, 0);
    const std::string expected = Trace();
    // A state of 0 would stay 0 and pick the first choice for ever.
    EXPECT_EQ(expected.substr(0, expected.find('\n')), "Hello, you world \tBuy a car|Walk\t1");
    ASSERT_EQ(Walk(6, "0").exitCode, 0);
    EXPECT_EQ(Trace(), expected);
}

}  // namespace
