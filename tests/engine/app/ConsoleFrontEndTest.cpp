/*
 * Plays small scenes through the console front end with string streams in place of the keyboard
 * and screen, and compares the printed text. The first tests use the story screen fixture to cover
 * tapping, bad input and both ways of ending a session. ConsoleLayoutTest builds its own passage
 * with a heads-up display and a fading notice to pin down reading order and word wrapping. The
 * last test checks how the width is chosen, using a real pseudo-terminal and a pipe as
 * descriptors.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "engine/app/ConsoleFrontEnd.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PassageReporter.h"
#include "tests/support/StoryScreenFixture.h"

namespace {

class ConsoleFrontEndTest : public Testing::StoryScreenFixture {};

TEST_F(ConsoleFrontEndTest, ShowsTheScreenAsTextAndTapsTheNumberedButton) {
    // In order: a tap, a number out of range, a word, an empty line, a tap with spaces around it,
    // and the quit. The two bad answers get the hint, the empty line only a new prompt, and
    // neither prints the screen again. Each tap takes 10 from the money, 100 to 90 to 80, so the
    // final figure shows that exactly two went through.
    std::istringstream input("1\n9\nleft\n\n 1 \nq\n1\n");
    std::ostringstream output;
    Engine::ConsoleFrontEnd(Runtime(), input, output).Run();
    EXPECT_EQ(output.str(),
              "\n$100\nAnna\nHello there\n  1) Go left\n  2) Go right\n> "
              "\n$90\nBoris\nLeft it is\n  1) Back\n> "
              "Type a number from 1 to 1, or q to quit.\n> "
              "Type a number from 1 to 1, or q to quit.\n> "
              "> "
              "\n$80\nAnna\nHello there\n  1) Go left\n  2) Go right\n> ");
    EXPECT_EQ(screen_->money, 80);  // nothing after q is read
}

TEST_F(ConsoleFrontEndTest, EndOfInputQuitsAtAnEnding) {
    std::istringstream input("2\n");
    std::ostringstream output;
    Engine::ConsoleFrontEnd(
        Runtime(), input, output,
        {.settle = {.settleSeconds = 0.5, .longestWaitSeconds = 3}, .width = 80, .notices = {}})
        .Run();
    // Only the last screen is compared. It has no numbered choices but still gets a prompt, and
    // the end of input closes that prompt's line, whereas q leaves it open.
    EXPECT_EQ(output.str().substr(output.str().rfind("$90")), "$90\nThe end\n> \n");
}

// Names the heads-up display for the console, as the game's reporter does.
class HudReporter : public Engine::Component, public Engine::PassageReporter {
public:
    // Not owned; the scene's object, set by the fixture once the display exists.
    Engine::Object* hud = nullptr;
    std::uint64_t PassagesShown() const override { return 0; }
    Report CurrentPassage() const override { return {}; }
    const Engine::Object* HeadsUpDisplay() const override { return hud; }
};

// Shows a notice that fades out by itself over half a second, as a refused choice's does.
class FadingNotice : public Engine::Component {
public:
    Engine::Label* label = nullptr;
    void Show(std::string text) {
        // The label must be assigned before the first call. Alpha goes back to 1 because an
        // earlier fade leaves it at 0 or below, and the next Update would then hide the notice at
        // once.
        label->text = std::move(text);
        label->color.a = 1;
        GetObject().SetActive(true);
    }

protected:
    void Update(const Engine::FrameTime& time) override {
        // Alpha falls by 2 per second, so a frame of 0.1 seconds takes 0.2 and the notice is gone
        // after half a second.
        label->color.a -= 2 * time.deltaTime;
        if (label->color.a <= 0) {
            GetObject().SetActive(false);
        }
    }
};

// A passage whose text is longer than the console is wide, a heads-up display drawn over it (so read after
// it), a choice with a long caption that is refused with a notice, and one that ends the story.
class ConsoleLayoutTest : public Testing::RuntimeFixture {
protected:
    ConsoleLayoutTest() {
        Build("Passage", [&](Engine::Scene& scene) {
            Label(scene.CreateObject("Text"), {0, 300},
                  "Alex Parker: sprinter, two medals, a knee held together with titanium.");
            // Created after the passage text, yet expected first in the output: the reporter below
            // is what marks this object as the display.
            Engine::Object& hud = scene.CreateObject("Hud");
            hud.Rect().Stretch();
            Engine::Object& chip = hud.CreateChild("Diamonds");
            chip.Rect().anchoredPosition = {0, 850};
            chip.Rect().sizeDelta = {400, 80};
            Engine::Object& icon = chip.CreateChild("Icon");
            icon.Rect().anchoredPosition = {-150, 0};
            icon.Rect().sizeDelta = {60, 60};
            icon.AddComponent<Engine::Image>().altText = "Diamonds";
            Engine::Object& value = chip.CreateChild("Value");
            Label(value, {100, 0}, "8");
            scene.CreateObject("Reporter").AddComponent<HudReporter>().hud = &hud;

            Engine::Object& noticeObject = scene.CreateObject("RefusalNotice");
            // The name must match the entry in the notices option that Play passes.
            auto& notice = noticeObject.AddComponent<FadingNotice>();
            notice.label = &Label(noticeObject, {0, 0}, "");
            // Starts hidden, so its empty label is no part of the screen until a refused choice
            // calls Show.
            noticeObject.SetActive(false);
            // The handler holds a reference to a component of this same scene, so it may run only
            // while the scene lives.
            Button(scene, {0, -400}, "Book him a limousine for the ride (10 diamonds)",
                   [&notice] { notice.Show("Not enough diamonds: this costs 10, you have 8"); });
            Button(scene, {0, -600}, "Leave", [] {});
        });
    }

    // Returns the new label so that the caller can keep a pointer to it, as the notice does.
    static Engine::Label& Label(Engine::Object& object, Engine::Vector2 position, std::string text) {
        object.Rect().anchoredPosition = position;
        object.Rect().sizeDelta = {200, 80};
        auto& label = object.AddComponent<Engine::Label>();
        label.text = std::move(text);
        return label;
    }

    static void Button(Engine::Scene& scene, Engine::Vector2 position, std::string caption,
                       std::function<void()> click) {
        Engine::Object& button = scene.CreateObject("Button");
        button.Rect().anchoredPosition = position;
        button.Rect().sizeDelta = {800, 120};
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>().onClick.AddListener(std::move(click));
        Label(button.CreateChild("Caption"), {0, 0}, std::move(caption));
    }

    // Runs one whole session over the typed lines and returns all that was printed, prompts
    // included.
    std::string Play(const std::string& typed, int width) {
        std::istringstream input(typed);
        std::ostringstream output;
        Engine::ConsoleFrontEnd(Runtime(), input, output,
                                {.settle = {.settleSeconds = 0.5, .longestWaitSeconds = 3},
                                 .width = width,
                                 .notices = {"RefusalNotice"}})
            .Run();
        return output.str();
    }
};

TEST_F(ConsoleLayoutTest, ValuesComeFirstWordsWrapWholeAndARefusalIsOneLine) {
    // The first text line has 46 characters, and " together" would make it 55, over the 48
    // allowed. The first choice breaks at 42 for the same reason, and its second line is indented
    // by 5 to stand under the caption. After the refusal only the notice and a new prompt follow,
    // not the passage again.
    EXPECT_EQ(Play("1\nq\n", 48),
              "\nDiamonds 8\n\n"
              "Alex Parker: sprinter, two medals, a knee held\n"
              "together with titanium.\n"
              "  1) Book him a limousine for the ride (10\n"
              "     diamonds)\n"
              "  2) Leave\n"
              "> Not enough diamonds: this costs 10, you have 8\n"
              "> ");
}

TEST_F(ConsoleLayoutTest, AWordWiderThanTheLineStandsWholeOnItsOwn) {
    std::string shown = Play("q\n", 8);
    // Both words have 9 characters with their punctuation, one more than the width, so a wrap that
    // cut at 8 would split them.
    EXPECT_NE(shown.find("\ntitanium.\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nsprinter,\n"), std::string::npos) << shown;
}

// Sets or clears COLUMNS for the test's lifetime.
class ScopedColumns {
public:
    explicit ScopedColumns(const char* value) {
        if (const char* old = std::getenv("COLUMNS")) {
            // Copied into a string, because changing the environment may invalidate the pointer
            // from getenv.
            old_ = old;
        }
        value != nullptr ? setenv("COLUMNS", value, 1) : unsetenv("COLUMNS");
    }
    ~ScopedColumns() { old_ ? setenv("COLUMNS", old_->c_str(), 1) : unsetenv("COLUMNS"); }
    // A copy would restore the variable a second time, at the end of its own lifetime.
    ScopedColumns(const ScopedColumns&) = delete;
    ScopedColumns& operator=(const ScopedColumns&) = delete;

private:
    // Empty when the variable was not set, which the destructor must tell apart from one set to an
    // empty string.
    std::optional<std::string> old_;
};

TEST(ConsoleWidthTest, TheTerminalsOwnWidthThenColumnsThenEighty) {
    // This is the controlling side of a pseudo-terminal; grantpt and unlockpt must succeed before
    // the other side can be opened. O_NOCTTY keeps either from becoming the test process's
    // controlling terminal.
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    int screen = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(screen, 0);
    winsize size{.ws_row = 24, .ws_col = 50, .ws_xpixel = 0, .ws_ypixel = 0};
    ASSERT_EQ(ioctl(screen, TIOCSWINSZ, &size), 0);
    // A pipe has no window size, so the width has to come from COLUMNS or the default.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    struct Case {
        int descriptor;
        const char* columns;
        int width;
    };
    // The terminal's 50 wins over a COLUMNS of 40, which counts only for the pipe. A word, a zero
    // and an unset variable all fall back to 80.
    const Case cases[] = {
        {screen, "40", 50},     {pipeEnds[1], "40", 40},    {pipeEnds[1], "wide", 80},
        {pipeEnds[1], "0", 80}, {pipeEnds[1], nullptr, 80},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.columns != nullptr ? given.columns : "unset");
        // Lives for one round of the loop, so the variable is restored before the next case sets
        // it.
        ScopedColumns columns(given.columns);
        EXPECT_EQ(Engine::ConsoleFrontEnd::TerminalWidth(given.descriptor), given.width);
    }
    for (int descriptor : {screen, terminal, pipeEnds[0], pipeEnds[1]}) {
        close(descriptor);
    }
}

}  // namespace
