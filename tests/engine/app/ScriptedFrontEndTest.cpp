/*
 * Plays scripted taps against a screen and checks the JSON written to a stream, one object per
 * line. Play runs a new ScriptedFrontEnd over the fixture's runtime and output_, and JsonLines
 * parses the result. The screen and output_ last for the whole test, so a second Play goes on from
 * where the first stopped and appends its lines. The last test has a plain scene instead, whose
 * lines come from its labels and buttons.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ScriptedFrontEnd.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/support/StoryScreenFixture.h"

namespace {

using nlohmann::json;

// json::parse throws on a blank or broken line, which fails the test. A newline at the very end
// adds no entry, because getline then finds nothing more.
std::vector<json> JsonLines(const std::string& output) {
    std::vector<json> lines;
    std::istringstream stream(output);
    std::string line;
    while (std::getline(stream, line)) {
        lines.push_back(json::parse(line));
    }
    return lines;
}

// Endings have no buttons, so a settle waits its longest; keep that short.
const Engine::SettleOptions quickSettle{.settleSeconds = 0.5, .longestWaitSeconds = 3};

class ScriptedFrontEndTest : public Testing::StoryScreenFixture {
protected:
    Engine::Result<void> Play(std::vector<Engine::ScriptedOptions::Tap> choices) {
        Engine::ScriptedFrontEnd run(Runtime(), output_,
                                     {.taps = std::move(choices), .seconds = 0, .settle = quickSettle});
        return run.Run();
    }
    std::ostringstream output_;
};

TEST_F(ScriptedFrontEndTest, WritesOneLinePerPassageShownWithChoicesAndValues) {
    ASSERT_TRUE(Play({{"Go left"}, {"Back"}, {"Go right"}}));
    std::vector<json> lines = JsonLines(output_.str());
    // The opening passage and one line for each of the three taps.
    ASSERT_EQ(lines.size(), 4u);
    // Whole objects are compared, so an extra or missing field fails, while the order of the keys
    // doesn't matter.
    EXPECT_EQ(lines[0], json::parse(R"({"name": "Start", "speaker": "Anna", "text": "Hello there",
                                        "choices": ["Go left", "Go right"], "values": {"money": "$100"}})"));
    EXPECT_EQ(lines[1]["name"], "Left");
    EXPECT_EQ(lines[1]["choices"], json::parse(R"(["Back"])"));
    EXPECT_EQ(lines[2]["name"], "Start");
    // An ending still writes its empty speaker and choices. The money has gone from 100 to 90 on
    // the left and on to 70 here, so values carry over between passages.
    EXPECT_EQ(lines[3], json::parse(R"({"name": "Right", "speaker": "", "text": "The end", "choices": [],
                                        "values": {"money": "$70"}})"));
}

TEST_F(ScriptedFrontEndTest, ChoiceNotOnScreenStopsTheRunNamingItAndTheButtonsShown) {
    auto played = Play({{"Go left"}, {"Go up"}, {"Back"}});
    ASSERT_FALSE(played);
    EXPECT_EQ(played.ErrorMessage(), "No button \"Go up\" is on the screen (shown: \"Back\")");
    // Start and Left were written before the failure; the third tap, "Back", is not tried.
    EXPECT_EQ(JsonLines(output_.str()).size(), 2u);
    EXPECT_EQ(screen_->money, 90);
}

TEST_F(ScriptedFrontEndTest, APickTapsTheNthButtonShownAndOneBeyondThemStopsTheRun) {
    // Picks count from 1: the first taps "Go left", and the second fails because Left shows a
    // single button.
    auto played = Play({{.caption = {}, .pick = 1}, {.caption = {}, .pick = 2}});
    ASSERT_FALSE(played);
    EXPECT_EQ(played.ErrorMessage(), "No button number 2 is on the screen (shown: \"Back\")");
    EXPECT_EQ(JsonLines(output_.str()).back()["name"], "Left");

    // The same script now starts on Left, where the failed run stopped: pick 1 is "Back", and pick
    // 2 on Start is "Go right".
    ASSERT_TRUE(Play({{.caption = {}, .pick = 1}, {.caption = {}, .pick = 2}}));
    EXPECT_EQ(JsonLines(output_.str()).back()["name"], "Right");
}

// Without the game's reporter every settled screen that changed counts as a passage.
class ScriptedWithoutReporterTest : public Testing::RuntimeFixture {};

TEST_F(ScriptedWithoutReporterTest, EachChangedScreenIsALineOfWhatTheScreenShows) {
    Build("Plain", [&](Engine::Scene& scene) {
        Engine::Object& title = scene.CreateObject("Title");
        title.Rect().sizeDelta = {800, 200};
        title.Rect().anchoredPosition = {0, 400};
        auto& label = title.AddComponent<Engine::Label>();
        label.text = "<b>Hi</b> you";
        Engine::Object& ok = scene.CreateObject("Ok");
        ok.Rect().sizeDelta = {400, 120};
        ok.AddComponent<Engine::Image>();
        // label refers to a component held by the scene, so the listener can use it after this
        // builder has returned.
        ok.AddComponent<Engine::Button>().onClick.AddListener([&label] { label.text = "Bye"; });
    });
    std::ostringstream output;
    Engine::ScriptedFrontEnd run(Runtime(), output,
                                 {.taps = {{"Ok"}, {"Ok"}}, .seconds = 0, .settle = quickSettle});
    ASSERT_TRUE(run.Run());
    std::vector<json> lines = JsonLines(output.str());
    ASSERT_EQ(lines.size(), 2u);  // the second tap changed nothing
    // With no reporter, name and speaker are null and not empty strings, and the label's bold tags
    // are dropped from the text.
    EXPECT_EQ(lines[0], json::parse(R"({"name": null, "speaker": null, "text": "Hi you", "choices": ["Ok"],
                                        "values": {}})"));
    EXPECT_EQ(lines[1]["text"], "Bye");
}

}  // namespace
