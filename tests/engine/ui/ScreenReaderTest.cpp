/*
 * Checks what a screen reader is given for scenes built in code: lines of text, buttons that can
 * be tapped, and a kept reading that is renewed after a change. Scenes are laid out with Build on
 * a canvas 1080 wide and 1920 tall, with {0, 0} at its centre and y growing upwards, then read
 * from the fixture's Runtime through Engine::ScreenReader. Expected texts run from the top of the
 * canvas down, and an object created later lies over an earlier one, so both position and creation
 * order matter. The table tests build a scene per case and unload it afterwards, so that one
 * case's objects stay out of the next reading.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenReader.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Vector2;

// A row of a described icon and three values, a chip whose icon names its value, a name and its value laid
// over one row, a line below them, one label hidden, one off the canvas, and a button's caption.
class ScreenReaderTest : public Testing::RuntimeFixture {
protected:
    ScreenReaderTest() {
        Build("Screen", [&](Engine::Scene& scene) {
            Engine::Object& icon = scene.CreateObject("Icon");
            icon.Rect().anchoredPosition = {-450, 800};
            icon.Rect().sizeDelta = {60, 60};
            // The alternative text is what makes a picture readable: this icon opens the line at
            // height 800 with "Score".
            icon.AddComponent<Engine::Image>().altText = "Score";
            scene.CreateObject("Plain")
                .AddComponent<Engine::Image>();  // no alternative text: nothing to read
            for (int column = 0; column < 3; ++column) {
                // Columns 0, 1 and 2 land at x = -300, 0 and 300. Labels are 200 wide, so 100 is
                // left between neighbours, and the expected line sets three spaces between the
                // values.
                Label(scene, "Value" + std::to_string(column),
                      {-300.0f + 300.0f * static_cast<float>(column), 800}, std::to_string(column));
            }
            // The icon and the value are children of one object, and the expected text joins them
            // with a single space, "Money $5", where separate root objects on a row get three.
            Engine::Object& chip = scene.CreateObject("Chip");
            chip_ = &chip;
            chip.Rect().anchoredPosition = {0, 700};
            Engine::Object& chipIcon = chip.CreateChild("Icon");
            chipIcon.Rect().anchoredPosition = {-100, 0};
            chipIcon.Rect().sizeDelta = {60, 60};
            chipIcon.AddComponent<Engine::Image>().altText = "Money";
            Label(chip, "Value", {100, 0}, "$5");
            // Both labels get the same position and the same 800 x 40 rectangle, replacing the 200
            // x 80 set by the helper. Their x cannot tell which comes first, so the expected
            // "Rating   7" follows the order of creation.
            Label(scene, "Name", {0, 650}, "Rating").GetObject().Rect().sizeDelta = {800, 40};
            Label(scene, "Amount", {0, 650}, "7").GetObject().Rect().sizeDelta = {800, 40};
            Label(scene, "Line", {0, 600}, "<b>Below</b> the row");
            Label(scene, "Hidden", {0, 400}, "hidden").GetObject().SetActive(false);
            // At 200 wide this label spans x = 2900 to 3100, while the canvas ends at 540.
            Label(scene, "Away", {3000, 0}, "off the canvas");
            Engine::Object& button = scene.CreateObject("Button");
            button.Rect().anchoredPosition = {0, -400};
            button.AddComponent<Engine::Image>();
            button.AddComponent<Engine::Button>();
            // Belongs to the button, so it is expected as the button's caption and not among the
            // texts.
            Label(button, "Caption", {0, 0}, "Tap me");
        });
    }

    // Works for a scene and for an object as the parent. The returned reference lets a caller
    // change the size or switch the object off after the defaults are set.
    template <class Parent>
    static Engine::Label& Label(Parent& parent, std::string name, Vector2 position, std::string text) {
        // A reference has to be bound where it is declared, so a lambda called on the spot picks
        // the creating call. With if constexpr the branch not taken is not instantiated, so a
        // parent type needs just one of the two functions.
        Engine::Object& object = [&]() -> Engine::Object& {
            if constexpr (std::is_same_v<Parent, Engine::Scene>) {
                return parent.CreateObject(std::move(name));
            } else {
                return parent.CreateChild(std::move(name));
            }
        }();
        object.Rect().anchoredPosition = position;
        object.Rect().sizeDelta = {200, 80};
        auto& label = object.AddComponent<Engine::Label>();
        label.text = std::move(text);
        return label;
    }

    // Set while the scene is built and not owned here; the filtered reading uses it as the root to
    // stay within.
    Engine::Object* chip_ = nullptr;
};

TEST_F(ScreenReaderTest, ReadsRowsAsLinesWithDescribedPicturesWithoutTagsHiddenLabelsOrCaptions) {
    EXPECT_EQ(Engine::ScreenReader::Texts(Runtime()),
              (std::vector<std::string>{"Score   0   1   2", "Money $5", "Rating   7", "Below the row"}));
    // The filter is asked about objects and keeps those within the chip, which leaves one line of
    // the four.
    EXPECT_EQ(Engine::ScreenReader::Texts(
                  Runtime(),
                  [&](const Engine::Object& object) { return Engine::ScreenReader::Within(object, chip_); }),
              (std::vector<std::string>{"Money $5"}));

    auto buttons = Engine::ScreenReader::Buttons(Runtime());
    // Stops the test on a wrong count, since the next line indexes the first element.
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].caption, "Tap me");
}

// A dialog over a passage: its shade covers the canvas and catches taps, so only the dialog reads; a shade
// that lets taps through, or covers part of the canvas, hides nothing.
class ScreenReaderDialogTest : public Testing::RuntimeFixture {};

// The passage is created before the shade and the menu after it, so the shade lies between them.
// Every case expects "Menu"; the shade's size and its raycastTarget decide whether the passage
// joins it.
TEST_F(ScreenReaderDialogTest, TextUnderAShadeThatCatchesTapsIsNotRead) {
    struct Case {
        bool catchesTaps;
        Vector2 size;  // of the shade; the canvas is 1080 x 1920
        std::vector<std::string> read;
    };
    // In the last case the shade spans y = -500 to 500 and so still lies over the passage, at 260
    // to 340. The passage is read all the same, because the shade leaves part of the canvas
    // uncovered.
    const Case cases[] = {
        {true, {1080, 1920}, {"Menu"}},
        {false, {1080, 1920}, {"The passage", "Menu"}},
        {true, {1080, 1000}, {"The passage", "Menu"}},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(testing::Message() << given.catchesTaps << " " << given.size.y);
        auto label = [](Engine::Scene& built, Vector2 position, std::string text) {
            Engine::Object& object = built.CreateObject("Text");
            object.Rect().anchoredPosition = position;
            object.Rect().sizeDelta = {400, 80};
            object.AddComponent<Engine::Label>().text = std::move(text);
        };
        Build("Dialog", [&](Engine::Scene& built) {
            label(built, {0, 300}, "The passage");
            Engine::Object& shade = built.CreateObject("Shade");
            shade.Rect().sizeDelta = given.size;
            auto& picture = shade.AddComponent<Engine::Image>();
            // Half transparent, so the passage would still be seen through the shade; being
            // visible is not enough for it to be read.
            picture.color.a = 0.5f;
            picture.raycastTarget = given.catchesTaps;
            label(built, {0, 600}, "Menu");
        });
        EXPECT_EQ(Engine::ScreenReader::Texts(Runtime()), given.read);
        // Without this the passage and menu of one case would still be loaded when the next is
        // read.
        Runtime().GetWorld().UnloadScenes();
    }
}

}  // namespace

// A button with its caption two levels down, and a picture laid over part of it after it: the button is
// listed only while a tap on its centre reaches it.
class ScreenReaderCoveredButtonTest : public Testing::RuntimeFixture {};

// The button spans x = -200 to 200 and y = -60 to 60 around the canvas centre, and the cover is
// created after it, so it lies on top wherever the two overlap.
TEST_F(ScreenReaderCoveredButtonTest, AButtonIsShownWhileATapOnItsCentreReachesIt) {
    struct Case {
        const char* what;
        Vector2 coverPosition;
        Vector2 coverSize;
        bool coverCatchesTaps;
        bool shown;
    };
    // The corner cover spans x = 160 to 200 and y = 30 to 70: it overlaps the button but misses
    // {0, 0}, so the button stays listed. The two covers at the centre differ only in whether they
    // catch taps.
    const Case cases[] = {
        {"a picture beside it", {0, -700}, {100, 100}, true, true},
        {"a picture over its centre", {0, 0}, {100, 100}, true, false},
        {"a picture over its centre that lets taps through", {0, 0}, {100, 100}, false, true},
        {"a picture over its corner", {180, 50}, {40, 40}, true, true},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.what);
        Build("Covered", [&](Engine::Scene& scene) {
            Engine::Object& button = scene.CreateObject("Button");
            button.Rect().sizeDelta = {400, 120};
            button.AddComponent<Engine::Image>();
            button.AddComponent<Engine::Button>();
            // The label is a grandchild of the button, so finding the caption takes more than a
            // look at direct children. The expected caption also has the bold tags removed.
            Engine::Object& text = button.CreateChild("Frame").CreateChild("Text");
            text.Rect().sizeDelta = {300, 80};
            text.AddComponent<Engine::Label>().text = "<b>Tap</b> me";
            Engine::Object& cover = scene.CreateObject("Cover");
            cover.Rect().anchoredPosition = given.coverPosition;
            cover.Rect().sizeDelta = given.coverSize;
            cover.AddComponent<Engine::Image>().raycastTarget = given.coverCatchesTaps;
        });
        // Captions are gathered into a plain list so that one comparison covers both the count and
        // the text; a covered button has to give an empty list.
        std::vector<std::string> captions;
        for (const auto& button : Engine::ScreenReader::Read(Runtime()).buttons) {
            captions.push_back(button.caption);
        }
        EXPECT_EQ(captions, given.shown ? std::vector<std::string>{"Tap me"} : std::vector<std::string>{});
        Runtime().GetWorld().UnloadScenes();
    }
}

// A reader that reads every frame keeps its reading while nothing changed, and reads again after any change,
// those that layout does not count included: a button that can no longer be tapped, a picture that starts
// catching taps, what a picture means, a button given to an object, an object at a root gone.
class ScreenReaderKeptTest : public Testing::RuntimeFixture {
protected:
    // Handles to the objects and components that the cases change. They point into the built scene
    // without owning anything, so they must not be used once the scene is unloaded.
    struct Parts {
        Engine::Button* button = nullptr;
        Engine::Object* buttonObject = nullptr;
        Engine::Image* cover = nullptr;
        Engine::Image* icon = nullptr;
        Engine::Label* title = nullptr;
        Engine::Object* plain = nullptr;
        Engine::Object* note = nullptr;
    };

    // Builds the same starting screen for every case: title, icon, button and note from top to
    // bottom, which fixes the order "Hello", "Money", "A note". The plain picture at the bottom
    // has no alternative text and adds nothing to the reading at first.
    Parts BuildScreen() {
        Parts parts;
        Build("Kept", [&](Engine::Scene& scene) {
            Engine::Object& title = scene.CreateObject("Title");
            title.Rect().anchoredPosition = {0, 600};
            title.Rect().sizeDelta = {600, 80};
            parts.title = &title.AddComponent<Engine::Label>();
            parts.title->text = "Hello";
            Engine::Object& icon = scene.CreateObject("Icon");
            icon.Rect().anchoredPosition = {0, 300};
            icon.Rect().sizeDelta = {60, 60};
            parts.icon = &icon.AddComponent<Engine::Image>();
            parts.icon->altText = "Money";
            // This button has no label beneath it, so its expected caption is the object's name,
            // "Go". The case that renames the object relies on that.
            Engine::Object& button = scene.CreateObject("Go");
            button.Rect().sizeDelta = {400, 120};
            button.AddComponent<Engine::Image>();
            parts.button = &button.AddComponent<Engine::Button>();
            parts.buttonObject = &button;
            Engine::Object& cover = scene.CreateObject("Cover");
            cover.Rect().sizeDelta = {100, 100};
            parts.cover = &cover.AddComponent<Engine::Image>();
            // The cover lies over the button's centre. It has to let taps through at first, or the
            // button would be missing before any case changed something.
            parts.cover->raycastTarget = false;
            Engine::Object& plain = scene.CreateObject("Plain");
            plain.Rect().anchoredPosition = {0, -600};
            plain.Rect().sizeDelta = {200, 100};
            // Catches no taps itself, yet the object is expected among the buttons, under its own
            // name, once a Button is added to it.
            plain.AddComponent<Engine::Image>().raycastTarget = false;
            parts.plain = &plain;
            Engine::Object& note = scene.CreateObject("Note");
            note.Rect().anchoredPosition = {0, -300};
            note.Rect().sizeDelta = {600, 80};
            note.AddComponent<Engine::Label>().text = "A note";
            parts.note = &note;
        });
        return parts;
    }

    static std::vector<std::string> Captions(const Engine::ScreenReader::Reading& reading) {
        std::vector<std::string> captions;
        for (const auto& button : reading.buttons) {
            captions.push_back(button.caption);
        }
        return captions;
    }
};

// Reads once, applies one change, then reads again with the same KeptReading. The counter in it
// tells whether the second call did a fresh reading or returned the kept one, which the texts
// alone could not show.
TEST_F(ScreenReaderKeptTest, ReadsAgainAfterEveryChangeAndOnlyThen) {
    struct Case {
        const char* what;
        std::function<void(Parts&)> change;
        std::vector<std::string> texts;
        std::vector<std::string> captions;
        // Left out by the cases that change something; the case "nothing" sets it to false.
        bool readAgain = true;
    };
    const std::vector<std::string> all{"Hello", "Money", "A note"};
    const Case cases[] = {
        {"nothing", [](Parts&) {}, all, {"Go"}, false},
        {"a label's text",
         [](Parts& parts) { parts.title->text = "Bye"; },
         {"Bye", "Money", "A note"},
         {"Go"}},
        {"a button that can no longer be tapped",
         [](Parts& parts) { parts.button->interactable = false; },
         all,
         {}},
        {"a picture over the button that starts catching taps",
         [](Parts& parts) { parts.cover->raycastTarget = true; },
         all,
         {}},
        {"what a picture means",
         [](Parts& parts) { parts.icon->altText = "Diamonds"; },
         {"Hello", "Diamonds", "A note"},
         {"Go"}},
        {"a button's object's name",
         [](Parts& parts) { parts.buttonObject->SetName("Went"); },
         all,
         {"Went"}},
        {"a button given to an object",
         [](Parts& parts) { parts.plain->AddComponent<Engine::Button>(); },
         all,
         {"Go", "Plain"}},
        {"an object at a root gone",
         [this](Parts& parts) {
             // The step gives the runtime a frame after Destroy before the second reading. Nothing
             // may use parts.note after this.
             Runtime().GetWorld().Destroy(*parts.note);
             Step();
         },
         {"Hello", "Money"},
         {"Go"}},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.what);
        Parts parts = BuildScreen();
        // Made anew for each case, so a reading kept from an unloaded scene cannot answer for the
        // new one.
        Engine::ScreenReader::KeptReading kept;
        (void)Engine::ScreenReader::Read(Runtime(), kept);
        // The count is noted after the first reading, so the check below measures only what the
        // second call adds.
        const std::uint64_t first = kept.readings;
        given.change(parts);
        const Engine::ScreenReader::Reading& reading = Engine::ScreenReader::Read(Runtime(), kept);
        EXPECT_EQ(reading.texts, given.texts);
        EXPECT_EQ(Captions(reading), given.captions);
        // Exactly one more reading is expected after a change. This fails both when a change is
        // missed and when an unchanged screen is read again.
        EXPECT_EQ(kept.readings, given.readAgain ? first + 1 : first);
        Runtime().GetWorld().UnloadScenes();
    }
}
