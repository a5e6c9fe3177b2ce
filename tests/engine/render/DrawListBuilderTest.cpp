#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/FixedWidthFonts.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Counts how often text is measured: layout measures a label's text only when it lays the label out again.
class CountingFonts final : public Engine::FontEngine {
public:
    float MeasureWidth(std::string_view utf8, Engine::FontFace face, int pixelSize) override {
        ++measured;
        return fonts_.MeasureWidth(utf8, face, pixelSize);
    }
    Engine::FontMetrics Metrics(Engine::FontFace face, int pixelSize) override {
        return fonts_.Metrics(face, pixelSize);
    }
    int measured = 0;

private:
    Testing::FixedWidthFonts fonts_;
};

// A list that grows with its items: a vertical group fitted to its content, holding a wrapped label fitted to
// its text, a coloured bar under it, and a hidden coloured item.
class DrawListBuilderTest : public Testing::RuntimeFixture {
protected:
    DrawListBuilderTest() { MakeList(); }

    // A new list in place of the one before, laid out and drawn once.
    void MakeList() {
        if (list_ != nullptr) {
            Runtime().Destroy(*list_);
            Step();
        }
        Build("List", [&](Engine::Scene& scene) {
            list_ = &scene.CreateObject("List");
            list_->Rect().SetAnchors({0.5f, 1});
            list_->Rect().pivot = {0.5f, 1};
            list_->Rect().sizeDelta = {600, 0};
            auto& group = list_->AddComponent<Engine::VerticalLayoutGroup>();
            group.childControlHeight = true;
            list_->AddComponent<Engine::ContentSizeFitter>().verticalFit =
                Engine::ContentSizeFitter::Fit::PreferredSize;
            Engine::Object& text = list_->CreateChild("Text");
            text.Rect().sizeDelta = {600, 0};
            label_ = &text.AddComponent<Engine::Label>();
            label_->fonts = &fonts_;
            label_->fontSize = 40;
            label_->text = "one line";
            bar_ = &list_->CreateChild("Bar");
            bar_->Rect().sizeDelta = {600, 50};
            image_ = &bar_->AddComponent<Engine::Image>();
            hidden_ = &list_->CreateChild("Hidden");
            hidden_->Rect().sizeDelta = {600, 70};
            hidden_->AddComponent<Engine::Image>();
            hidden_->SetActive(false);
        });
        Step();
        Engine::DrawListBuilder::Build(Runtime(), drawn_);
    }

    float BarTop() const { return Engine::RectPlacement::Of(bar_->Rect()).Rect().max.y; }

    CountingFonts fonts_;
    Engine::Object* list_ = nullptr;
    Engine::Label* label_ = nullptr;
    Engine::Object* bar_ = nullptr;
    Engine::Image* image_ = nullptr;
    Engine::Object* hidden_ = nullptr;
    Engine::DrawList drawn_;
};

TEST_F(DrawListBuilderTest, ASettledScreenIsNeitherLaidOutNorDrawnAgain) {
    const int measured = fonts_.measured;
    const float barTop = BarTop();
    const std::uint64_t changes = Runtime().GetWorld().ScreenChanges();
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        EXPECT_FALSE(Engine::DrawListBuilder::Build(Runtime(), drawn_));
    }
    EXPECT_EQ(fonts_.measured, measured);
    EXPECT_EQ(Runtime().GetWorld().ScreenChanges(), changes);
    EXPECT_EQ(BarTop(), barTop);
    EXPECT_FALSE(drawn_.Commands().empty());
}

// Each change is laid out where it reaches (the list around a longer text or another item grows, the bar
// under a taller text moves down), is drawn, and then settles again; a change of colour alone is drawn
// without measuring anything.
TEST_F(DrawListBuilderTest, AChangeIsLaidOutAroundItAndDrawn) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool measuresText;
        bool barMovesDown;
        bool listGrows;
    };
    const Case cases[] = {
        {"a longer text",
         [this] { label_->text = "a text long enough to wrap over three lines of a narrow list"; }, true,
         true, true},
        {"a larger font", [this] { label_->fontSize = 80; }, true, true, true},
        {"the text's rect made narrower", [this] { label_->Rect().sizeDelta.x = 100; }, true, true, true},
        {"a hidden item shown under the bar", [this] { hidden_->SetActive(true); }, false, false, true},
        {"the bar's colour",
         [this] {
             image_->color = {1, 0, 0, 1};
         },
         false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MakeList();
        const int measured = fonts_.measured;
        const float barTop = BarTop();
        const float listHeight = list_->Rect().Height();
        test.change();
        Step();
        EXPECT_TRUE(Engine::DrawListBuilder::Build(Runtime(), drawn_));
        EXPECT_EQ(fonts_.measured > measured, test.measuresText);
        EXPECT_EQ(BarTop() < barTop, test.barMovesDown);
        EXPECT_EQ(list_->Rect().Height() > listHeight, test.listGrows);
        Step();
        EXPECT_FALSE(Engine::DrawListBuilder::Build(Runtime(), drawn_));
    }
}

}  // namespace
