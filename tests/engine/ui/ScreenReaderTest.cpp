#include <gtest/gtest.h>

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
            icon.AddComponent<Engine::Image>().altText = "Score";
            scene.CreateObject("Plain")
                .AddComponent<Engine::Image>();  // no alternative text: nothing to read
            for (int column = 0; column < 3; ++column) {
                Label(scene, "Value" + std::to_string(column),
                      {-300.0f + 300.0f * static_cast<float>(column), 800}, std::to_string(column));
            }
            Engine::Object& chip = scene.CreateObject("Chip");
            chip_ = &chip;
            chip.Rect().anchoredPosition = {0, 700};
            Engine::Object& chipIcon = chip.CreateChild("Icon");
            chipIcon.Rect().anchoredPosition = {-100, 0};
            chipIcon.Rect().sizeDelta = {60, 60};
            chipIcon.AddComponent<Engine::Image>().altText = "Money";
            Label(chip, "Value", {100, 0}, "$5");
            Label(scene, "Name", {0, 650}, "Rating").GetObject().Rect().sizeDelta = {800, 40};
            Label(scene, "Amount", {0, 650}, "7").GetObject().Rect().sizeDelta = {800, 40};
            Label(scene, "Line", {0, 600}, "<b>Below</b> the row");
            Label(scene, "Hidden", {0, 400}, "hidden").GetObject().SetActive(false);
            Label(scene, "Away", {3000, 0}, "off the canvas");
            Engine::Object& button = scene.CreateObject("Button");
            button.Rect().anchoredPosition = {0, -400};
            button.AddComponent<Engine::Image>();
            button.AddComponent<Engine::Button>();
            Label(button, "Caption", {0, 0}, "Tap me");
        });
    }

    template <class Parent>
    static Engine::Label& Label(Parent& parent, std::string name, Vector2 position, std::string text) {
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

    Engine::Object* chip_ = nullptr;
};

TEST_F(ScreenReaderTest, ReadsRowsAsLinesWithDescribedPicturesWithoutTagsHiddenLabelsOrCaptions) {
    EXPECT_EQ(Engine::ScreenReader::Texts(Runtime()),
              (std::vector<std::string>{"Score   0   1   2", "Money $5", "Rating   7", "Below the row"}));
    EXPECT_EQ(Engine::ScreenReader::Texts(
                  Runtime(),
                  [&](const Engine::Object& object) { return Engine::ScreenReader::Within(object, chip_); }),
              (std::vector<std::string>{"Money $5"}));

    auto buttons = Engine::ScreenReader::Buttons(Runtime());
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].caption, "Tap me");
}

// A dialog over a passage: its shade covers the canvas and catches taps, so only the dialog reads; a shade
// that lets taps through, or covers part of the canvas, hides nothing.
class ScreenReaderDialogTest : public Testing::RuntimeFixture {};

TEST_F(ScreenReaderDialogTest, TextUnderAShadeThatCatchesTapsIsNotRead) {
    struct Case {
        bool catchesTaps;
        Vector2 size;  // of the shade; the canvas is 1080 x 1920
        std::vector<std::string> read;
    };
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
            picture.color.a = 0.5f;
            picture.raycastTarget = given.catchesTaps;
            label(built, {0, 600}, "Menu");
        });
        EXPECT_EQ(Engine::ScreenReader::Texts(Runtime()), given.read);
        Runtime().GetWorld().UnloadScenes();
    }
}

}  // namespace

// A button with its caption two levels down, and a picture laid over part of it after it: the button is
// listed only while a tap on its centre reaches it.
class ScreenReaderCoveredButtonTest : public Testing::RuntimeFixture {};

TEST_F(ScreenReaderCoveredButtonTest, AButtonIsShownWhileATapOnItsCentreReachesIt) {
    struct Case {
        const char* what;
        Vector2 coverPosition;
        Vector2 coverSize;
        bool coverCatchesTaps;
        bool shown;
    };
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
            Engine::Object& text = button.CreateChild("Frame").CreateChild("Text");
            text.Rect().sizeDelta = {300, 80};
            text.AddComponent<Engine::Label>().text = "<b>Tap</b> me";
            Engine::Object& cover = scene.CreateObject("Cover");
            cover.Rect().anchoredPosition = given.coverPosition;
            cover.Rect().sizeDelta = given.coverSize;
            cover.AddComponent<Engine::Image>().raycastTarget = given.coverCatchesTaps;
        });
        std::vector<std::string> captions;
        for (const auto& button : Engine::ScreenReader::Read(Runtime()).buttons) {
            captions.push_back(button.caption);
        }
        EXPECT_EQ(captions, given.shown ? std::vector<std::string>{"Tap me"} : std::vector<std::string>{});
        Runtime().GetWorld().UnloadScenes();
    }
}
