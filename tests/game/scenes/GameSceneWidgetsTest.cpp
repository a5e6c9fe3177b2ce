/*
 * Boots the real game scene with a small scripted story and checks the envelope popup, the version
 * in the menu and the on-screen log by tapping buttons and reading back the shown texts. The
 * fixture's constructor supplies the story before the boot, PlayFromTheStart brings a test to the
 * first passage, and the helpers then query the running scene. The log test reuses this fixture
 * with the debug setting as its parameter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Version.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenReader.h"
#include "game/presentation/Envelop.h"
#include "game/presentation/EnvelopAnimation.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Game::Envelop;

// The game's small widgets as a player meets them in the real game scene.
class GameSceneWidgetsTest : public Testing::GameFixture {
protected:
    GameSceneWidgetsTest() {
        content_.Text("ParsedJSON_Old", Testing::StoryBuilder()
                                            .Passage("Start")
                                            .Text("Opening night.")
                                            .Link("Sell the show", "Sold")
                                            .Done()
                                            .Passage("Sold")
                                            .Text("The network buys it.")
                                            .Set("money", 2500000)
                                            .Set("animation", "SalesEnvelope")
                                            .Link("Leave", "end")
                                            .Done()
                                            .Passage("end")
                                            .Text("The lights go down.")
                                            .Link("Play again", "Start")
                                            .Done()
                                            .Build());
        // A bare Start passage is enough, since the envelope tests tap captions that exist in the
        // old story alone.
        content_.Text("ParsedJSON_New", Testing::StoryBuilder().Passage("Start").Done().Build());
    }

    void PlayFromTheStart() {
        BootToGame();
        TapButton("Agree");
    }
    // Compares whole texts, so a multi-line message must match in one piece, line breaks included.
    bool Shows(const std::string& text) {
        const std::vector<std::string> texts = Engine::ScreenReader::Texts(Runtime());
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool ShowsButton(const std::string& caption) {
        const std::vector<std::string> buttons = ShownButtons();
        return std::find(buttons.begin(), buttons.end(), caption) != buttons.end();
    }
    // Throws when no image has the name, so a caller gets a valid reference and the test fails
    // with a message instead of dereferencing null.
    Engine::Image& Burst() {
        for (Engine::Image* image : Runtime().FindObjectsOfType<Engine::Image>(true)) {
            if (image->GetObject().Name() == "SalesBurst") {
                return *image;
            }
        }
        throw std::runtime_error("no burst");
    }
};

TEST_F(GameSceneWidgetsTest, ALargeSumPopsTheEnvelopeWithTheBurstATapShowsTheMessageAndItClosesByItself) {
    PlayFromTheStart();
    EXPECT_FALSE(ShowsButton("Envelope"));
    TapButton("Sell the show");
    Envelop& envelop = *Envelop::instance.Get();
    // The panel's x scale is the measure of open and closed: 1 while it is popped up, 0 once it
    // has closed.
    EXPECT_EQ(envelop.envelopPanel->localScale.x, 1);
    EXPECT_TRUE(Shows("Tap to open"));
    EXPECT_TRUE(Burst().enabled) << "the burst plays behind the envelope";
    // The choices stay within reach under it.
    EXPECT_TRUE(ShowsButton("Leave"));

    TapButton("Envelope");
    EXPECT_TRUE(Shows("Your project\ngenerated\n$3M in sales!\nKeep it up!"));
    EXPECT_FALSE(Shows("Tap to open"));
    // Waiting by the component's own constant keeps the test in step when the delay is changed.
    Advance(Game::EnvelopAnimation::closeAfterSeconds);
    EXPECT_EQ(envelop.envelopPanel->localScale.x, 0);
    EXPECT_FALSE(ShowsButton("Envelope"));
    EXPECT_FALSE(Burst().enabled);
}

TEST_F(GameSceneWidgetsTest, ASecondTapClosesTheOpenedEnvelope) {
    PlayFromTheStart();
    TapButton("Sell the show");
    TapButton("Envelope");
    // No Advance comes between the taps, so the close is put down to the second tap and not to the
    // timer.
    TapButton("Envelope");
    EXPECT_EQ(Envelop::instance->envelopPanel->localScale.x, 0);
    EXPECT_TRUE(ShowsButton("Leave"));
}

TEST_F(GameSceneWidgetsTest, TheMenuShowsTheVersion) {
    PlayFromTheStart();
    // Checked before the tap, so that the match below can be credited to opening the menu.
    EXPECT_FALSE(Shows(std::string(Engine::Version())));
    TapButton("Menu");
    EXPECT_TRUE(Shows(std::string(Engine::Version())));
}

struct DebugCase {
    const char* setting;
    bool shown;
};

class GameSceneDebugTextTest : public GameSceneWidgetsTest, public testing::WithParamInterface<DebugCase> {};

TEST_P(GameSceneDebugTextTest, TheLogShowsOnTheScreenOnlyWithTheDebugSetting) {
    // Set before the boot, so that the game starts with the setting already in place.
    settings_.Set("debug", GetParam().setting);
    PlayFromTheStart();
    Engine::Log::Info("a line for the screen");
    Step();
    // Each text is closed with a newline, so the search finds the log line whether it ends a text
    // or is followed by further lines.
    std::string screen;
    for (const std::string& text : Engine::ScreenReader::Texts(Runtime())) {
        screen += text + "\n";
    }
    EXPECT_EQ(screen.find("a line for the screen\n") != std::string::npos, GetParam().shown) << screen;
}

INSTANTIATE_TEST_SUITE_P(Settings, GameSceneDebugTextTest,
                         testing::Values(DebugCase{"", false}, DebugCase{"0", false},
                                         DebugCase{"true", true}));

}  // namespace
