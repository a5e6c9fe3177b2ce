#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/ScreenReader.h"
#include "game/presentation/ActionPanel.h"
#include "game/story/NewMainViewController.h"
#include "game/ui/Mediator.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Engine::CanvasRect;
using Game::NewMainViewController;

constexpr int choiceCount = 14;

std::string Job(int number) {
    return "Job " + std::to_string(number);
}

CanvasRect Placed(const Engine::RectTransform& rect) {
    return Engine::RectPlacement::Of(rect).Rect();
}

bool Overlap(const CanvasRect& a, const CanvasRect& b) {
    return !a.Intersect(b).Empty();
}

// A passage with more choices than the screen holds, read and tapped through the real scene.
class GameSceneLayoutTest : public Testing::GameFixture {
protected:
    GameSceneLayoutTest() {
        Testing::StoryBuilder story;
        auto start = story.Passage("Start").Text("The producer hands you a list.");
        // The second list comes with a long text: the panel grows for it, and the list still fits below.
        auto second = story.Passage("Second").Text(
            "Another day. The producer is back with a longer list, and a longer"
            " speech about it, which goes on past the lunch break,"
            " through the afternoon and into the evening rehearsal,"
            " while the whole crew waits for someone to pick a job.");
        for (int number = 1; number <= choiceCount; ++number) {
            start.Link(Job(number), number == choiceCount ? "Second" : "Start");
            second.Link(Job(number), "Start");
        }
        content_.Text("ParsedJSON_Old", story.Build());
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
    }

    NewMainViewController& Controller() { return *NewMainViewController::instance.Get(); }

    // The choices a tap reaches now, top to bottom; with `scrolledAway`, also those a scroll would reach.
    std::vector<std::string> ShownJobs(bool scrolledAway = false) {
        std::vector<std::string> jobs;
        for (const auto& button : Engine::ScreenReader::Buttons(Runtime())) {
            if (button.caption.starts_with("Job ") && (scrolledAway || button.scrolledAway == nullptr)) {
                jobs.push_back(button.caption);
            }
        }
        return jobs;
    }

    // The lowest edge of the heads-up display's values on the screen.
    float HudBottom() {
        auto& hud = *Runtime().FindObjectOfType<Game::Mediator>();
        float bottom = Engine::Scene::CanvasSize().y;
        for (const auto* labels : {&hud.moneyText, &hud.diamondsText, &hud.audienceText}) {
            for (const auto& label : *labels) {
                // The menu shows the values too, while open.
                if (label->GetObject().ActiveInHierarchy()) {
                    bottom = std::min(bottom, Placed(label->Rect()).min.y);
                }
            }
        }
        return bottom;
    }

    // The whole text shows in the panel's viewport, below the heads-up display, and no button lies over it:
    // every button is clipped to the choice panel, which stays clear of the text panel.
    void ExpectTextClear() {
        const Engine::Label& text = *Controller().mainText;
        const Engine::RectTransform& viewport = *text.Rect().Parent();
        const Engine::RectTransform& panel = *viewport.Parent();
        CanvasRect choices = Placed(Controller().actionPanel->Rect());
        EXPECT_GE(text.Rect().Height(), text.PreferredHeight());
        EXPECT_LE(text.Rect().Height(), viewport.Height());
        EXPECT_FALSE(Overlap(Placed(panel), choices));
        EXPECT_LT(Placed(panel).max.y, HudBottom());
        EXPECT_LT(choices.max.y, HudBottom());
    }

    void BootToPlay() {
        BootToGame();
        TapButton("Agree");
    }

    // Drags the list up by about three rows, from the lowest choice shown.
    void ScrollOn() {
        Engine::Vector2 from{};
        for (const auto& button : Engine::ScreenReader::Buttons(Runtime())) {
            if (button.caption.starts_with("Job ") && button.scrolledAway == nullptr) {
                from = button.centre;
            }
        }
        Drag(from, from + Engine::Vector2{0, 400});
    }
};

TEST_F(GameSceneLayoutTest, EveryChoiceOfALongListIsReachedByScrollingAndTapped) {
    BootToPlay();
    std::vector<std::string> all;
    for (int number = 1; number <= choiceCount; ++number) {
        all.push_back(Job(number));
    }
    for (const char* passage : {"Start", "Second"}) {
        SCOPED_TRACE(passage);
        ASSERT_EQ(Controller().currentLevel, passage);
        // Each list starts at its first choice, however far the last one was scrolled.
        ASSERT_FALSE(ShownJobs().empty());
        EXPECT_EQ(ShownJobs().front(), Job(1));
        EXPECT_LT(ShownJobs().size(), all.size());
        // Whoever reads the screen as text (the console, a script) gets every choice, in order.
        EXPECT_EQ(ShownJobs(true), all);
        std::vector<std::string> seen;
        for (int drag = 0; drag < 10 && seen.size() < all.size(); ++drag) {
            for (const std::string& job : ShownJobs()) {
                if (std::ranges::find(seen, job) == seen.end()) {
                    seen.push_back(job);
                }
            }
            ExpectTextClear();
            ScrollOn();
        }
        std::ranges::sort(seen, {}, [](const std::string& job) { return std::stoi(job.substr(4)); });
        EXPECT_EQ(seen, all);
        // Dragging clicked nothing; a tap on the last choice, scrolled into view, takes it.
        EXPECT_EQ(Controller().currentLevel, passage);
        TapButton(Job(choiceCount));
    }
    EXPECT_EQ(Controller().currentLevel, "Start");
}

TEST_F(GameSceneLayoutTest, ATextLongerThanTheScreenScrollsInItsPanelAndTheNextStartsAtItsTop) {
    std::string speech;
    for (int sentence = 0; sentence < 60; ++sentence) {
        speech += "The speech goes on and on. ";
    }
    content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                        .Passage("Start")
                                        .Text(speech)
                                        .Link("Go on", "Next")
                                        .Link("Stay", "Start")
                                        .Done()
                                        .Passage("Next")
                                        .Text(speech + "And on.")
                                        .Link("Back", "Start")
                                        .Done()
                                        .Build());
    BootToPlay();
    const Engine::RectTransform& text = Controller().mainText->Rect();
    const Engine::RectTransform& viewport = *text.Parent();
    EXPECT_LT(Placed(*viewport.Parent()).max.y, HudBottom());
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Go on", "Stay", "Menu"}));
    EXPECT_EQ(Placed(text).max.y, Placed(viewport).max.y);
    EXPECT_LT(Placed(text).min.y, Placed(viewport).min.y);

    // Dragged up far enough, the text's end comes into the viewport and stops at its bottom edge.
    Engine::Vector2 middle = Placed(viewport).Center();
    for (int drag = 0; drag < 4; ++drag) {
        Drag(middle, middle + Engine::Vector2{0, 600});
    }
    EXPECT_NEAR(Placed(text).min.y, Placed(viewport).min.y, 1e-3);
    EXPECT_EQ(Controller().currentLevel, "Start");

    TapButton("Go on");
    EXPECT_EQ(Controller().currentLevel, "Next");
    EXPECT_NEAR(Placed(text).max.y, Placed(viewport).max.y, 1e-3);
}

}  // namespace
