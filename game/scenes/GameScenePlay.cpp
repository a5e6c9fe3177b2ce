#include <algorithm>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/choices/Cell.h"
#include "game/choices/CellPricing.h"
#include "game/choices/SceneActions.h"
#include "game/choices/Screenplay.h"
#include "game/presentation/ActionPanel.h"
#include "game/presentation/CharacterNamePanel.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"

namespace Game::GameSceneParts {
namespace {

constexpr float screenMargin = 40;
constexpr float panelWidth = 1000;
constexpr float rowHeight = 136;
constexpr float rowGap = 20;  // inside each row: the panel adds up bare row heights
// Enough for every passage the shipped stories hold; a longer list gets more, and scrolls.
constexpr int choiceButtons = 4;
constexpr float plateHeight = 88;
constexpr float platePadding = 36;

// The column at the bottom of the screen, from the bottom up: the choices on the bottom margin, the text
// panel just above them, and above that the stage up to the heads-up display.
constexpr float hudClearance = 250;
constexpr float textAboveChoices = 28;
// The passage text's distances from the panel's edges; the top one leaves room for the name plate.
constexpr float textSide = 48;
constexpr float textTop = 80;
constexpr float textBottom = 44;
// A panel of one or two lines still reads as a panel.
constexpr float textPanelMinHeight = 240;
// A list that scrolls shows a half row at its edge, which tells that it goes on: at most four and a half
// rows, so the stage stays in sight, and at least two and a half, however long the text.
constexpr float choicesMaxHeight = 4.5f * rowHeight + screenMargin;
constexpr float choicesMinHeight = 2.5f * rowHeight + screenMargin;

// The shade behind the panel and the choices reaches this far above the panel's top edge.
constexpr float shadeAboveText = 160;

// Fits the text panel to its text and stands it on the choice panel's resting height, so that it moves with
// the list's size but not with its slide. The text has first call on the room below the heads-up display;
// the choices take the rest, scrolling when they need more, and so does a text longer than all of it.
class TextPanelPlacement : public Engine::Component {
public:
    Engine::Ref<Engine::Label> text;
    Engine::Ref<Engine::ScrollRect> textScroll;
    Engine::Ref<ActionPanel> choices;
    // Stretched across the bottom of the screen up to a little above the panel.
    Engine::Ref<Engine::RectTransform> shade;

protected:
    void Update(const Engine::FrameTime& /*time*/) override {
        ActionPanel* list = choices.Get();
        const Engine::Label* words = text.Get();
        const Engine::RectTransform* column = Rect().Parent();
        if (list == nullptr || words == nullptr || column == nullptr) {
            return;
        }
        if (words->text != shownText_) {
            shownText_ = words->text;
            if (Engine::ScrollRect* scroll = textScroll.Get()) {
                scroll->ScrollToStart();
            }
        }
        // The plate stands half above the panel.
        float room = column->Size().y - hudClearance - plateHeight / 2 - textAboveChoices;
        float wanted = words->PreferredHeight() + textTop + textBottom;
        float height =
            std::clamp(wanted, textPanelMinHeight, std::max(textPanelMinHeight, room - choicesMinHeight));
        list->maxHeight = std::clamp(room - height, choicesMinHeight, choicesMaxHeight);
        Rect().sizeDelta.y = height;
        Rect().anchoredPosition.y = list->Rect().sizeDelta.y + textAboveChoices;
        if (Engine::RectTransform* behind = shade.Get()) {
            behind->sizeDelta.y = Rect().anchoredPosition.y + height + shadeAboveText;
        }
    }

private:
    std::string shownText_;
};

Engine::Object& CreatePadding(Engine::Object& parent, std::string name) {
    Engine::Object& pad = parent.CreateChild(std::move(name));
    pad.Rect().sizeDelta = {platePadding, plateHeight};
    return pad;
}

// A row at the end of `list`; `pricing` is what the buttons of the list share.
Cell& CreateChoiceRow(Engine::Object& list, CellPricing& pricing, Screenplay& screenplay, int index) {
    // A costly choice: a gold rim round the button and a price tag on its right.
    constexpr Engine::Color rimGold{1, 0.839f, 0.302f, 1};
    constexpr float rimWidth = 8;
    constexpr Engine::Vector2 tagSize{300, 84};
    constexpr float tagMargin = 18;
    constexpr float iconSize = 56;
    constexpr float amountSize = 36;

    Engine::Object& row = list.CreateChild("Choice" + std::to_string(index));
    row.Rect().sizeDelta = {panelWidth, rowHeight};
    // Shown once a passage fills it.
    row.SetActive(false);
    auto& cell = row.AddComponent<Cell>();
    cell.pricing = &pricing;
    // What a refused tap shakes: the button's whole look, inside the row that the list lays out.
    Engine::Object& body = CreateStretched(row, "Body");
    body.Rect().sizeDelta = {-screenMargin, -rowGap};
    cell.body = &body.Rect();
    Engine::Object& rim = CreateStretched(body, "Rim");
    rim.Rect().sizeDelta = {2 * rimWidth, 2 * rimWidth};
    AddPicture(rim, "ui_button").color = rimGold;
    rim.SetActive(false);
    cell.rim = &rim;
    Engine::Object& face = CreateStretched(body, "Face");
    cell.face = &AddPicture(face, "ui_button");
    // The caption first, so that it is what a reader of the screen takes for the button's name.
    cell.cellText =
        &AddText(CreateStretched(face, "Caption"), {.fontSize = Style::captionSize,
                                                    .color = Style::cream,
                                                    .horizontal = Engine::Label::HorizontalAlignment::Center,
                                                    .vertical = Engine::Label::VerticalAlignment::Middle});
    cell.cellText->Rect().sizeDelta = {-2 * screenMargin, 0};

    Engine::Object& tag =
        CreatePlaced(face, "PriceTag",
                     {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .position = {-tagMargin, 0}, .size = tagSize});
    AddPicture(tag, "ui_chip");
    auto& marks = tag.AddComponent<Engine::HorizontalLayoutGroup>();
    marks.childAlignment = Engine::Alignment::MiddleCenter;
    marks.spacing = 16;
    tag.SetActive(false);
    cell.priceTag = &tag;
    auto addMark = [&](const std::string& currency) {
        Engine::Object& mark = tag.CreateChild(currency);
        mark.Rect().sizeDelta = {0, tagSize.y};
        auto& parts = mark.AddComponent<Engine::HorizontalLayoutGroup>();
        parts.childAlignment = Engine::Alignment::MiddleCenter;
        parts.spacing = 8;
        mark.AddComponent<Engine::ContentSizeFitter>().horizontalFit =
            Engine::ContentSizeFitter::Fit::PreferredSize;
        Engine::Object& icon = mark.CreateChild("Icon");
        icon.Rect().sizeDelta = {iconSize, iconSize};
        Engine::Image& picture = AddPicture(icon, "ui_icon_" + currency);
        picture.preserveAspect = true;
        picture.altText = currency;
        Engine::Object& amount = mark.CreateChild("Amount");
        amount.Rect().sizeDelta = {0, tagSize.y};
        Engine::Label& label = AddText(amount, {.fontSize = amountSize,
                                                .color = Style::cream,
                                                .vertical = Engine::Label::VerticalAlignment::Middle,
                                                .wrap = false});
        amount.AddComponent<Engine::ContentSizeFitter>().horizontalFit =
            Engine::ContentSizeFitter::Fit::PreferredSize;
        mark.SetActive(false);
        return Cell::PriceMark{&mark, &label};
    };
    cell.moneyMark = addMark("money");
    cell.diamondsMark = addMark("diamond");

    cell.screenplay = &screenplay;
    Engine::Ref<Cell> tapped(cell);
    row.AddComponent<Engine::Button>().onClick.AddListener([tapped] {
        if (Cell* alive = tapped.Get()) {
            alive->SetLevel();
        }
    });
    return cell;
}

}  // namespace

TextBox BuildTextBox(Engine::Object& canvas) {
    // A light shade over the stage's lower part keeps the panel and the buttons clear of bright pictures.
    Engine::Object& shade = canvas.CreateChild("Shade");
    shade.Rect().anchorMin = {0, 0};
    shade.Rect().anchorMax = {1, 0};
    shade.Rect().pivot = {0.5f, 0};
    shade.Rect().sizeDelta = {0, 0};
    AddPicture(shade, "ui_shade").raycastTarget = false;

    // Its height and place follow its text and the choices, every frame.
    Engine::Object& panel =
        CreatePlaced(canvas, "TextPanel",
                     {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {panelWidth, textPanelMinHeight}});
    AddPicture(panel, "ui_panel");
    auto& placement = panel.AddComponent<TextPanelPlacement>();
    placement.shade = &shade.Rect();

    // A faint rule under the plate, drawn on its own so that it keeps its place on a panel of any height.
    Engine::Object& rule = CreatePlaced(
        panel, "Rule", {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -60}, .size = {920, 4}});
    auto& ruleImage = rule.AddComponent<Engine::Image>();
    ruleImage.color = Engine::Color{Style::cream.r, Style::cream.g, Style::cream.b, 0.08f};
    ruleImage.raycastTarget = false;

    // The plate first, so that whoever reads the screen in order meets the speaker before the words.
    Engine::Object& plate = CreatePlaced(panel, "CharacterNamePanel",
                                         {.anchor = {0, 1},
                                          .pivot = {0, 0.5f},
                                          .position = {screenMargin, 0},
                                          .size = {2 * platePadding, plateHeight}});
    AddPicture(plate, "ui_plate");
    auto& namePanel = plate.AddComponent<CharacterNamePanel>();
    plate.AddComponent<Engine::HorizontalLayoutGroup>().childAlignment = Engine::Alignment::MiddleLeft;
    Engine::Object& before = CreatePadding(plate, "PaddingLeft");
    Engine::Object& nameObject = plate.CreateChild("NameText");
    nameObject.Rect().sizeDelta = {0, plateHeight};
    Engine::Label& nameText = AddText(nameObject, {.fontSize = Style::nameSize,
                                                   .color = Style::navy,
                                                   .vertical = Engine::Label::VerticalAlignment::Middle,
                                                   .wrap = false});
    nameObject.AddComponent<Engine::ContentSizeFitter>().horizontalFit =
        Engine::ContentSizeFitter::Fit::PreferredSize;
    Engine::Object& after = CreatePadding(plate, "PaddingRight");
    namePanel.sceneActionChilds = {&before.Rect(), &nameObject.Rect(), &after.Rect()};

    // The text stands in a viewport that it fills; one too long for the room left scrolls.
    Engine::Object& viewport = CreateStretched(panel, "TextViewport");
    viewport.Rect().sizeDelta = {-2 * textSide, -(textTop + textBottom)};
    viewport.Rect().anchoredPosition = {0, (textBottom - textTop) / 2};
    viewport.AddComponent<Engine::RectMask>();
    // Clear, to catch the presses that drag the text.
    viewport.AddComponent<Engine::Image>().color = Engine::Color::Clear();
    auto& textScroll = viewport.AddComponent<Engine::ScrollRect>();
    textScroll.horizontal = false;
    Engine::Object& textObject = viewport.CreateChild("MainText");
    textObject.Rect().anchorMin = {0, 1};
    textObject.Rect().anchorMax = {1, 1};
    textObject.Rect().pivot = {0.5f, 1};
    textObject.Rect().sizeDelta = {0, 0};
    Engine::Label& mainText = AddText(textObject, {.fontSize = Style::bodySize, .color = Style::cream});
    textObject.AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::Fit::PreferredSize;
    textScroll.content = &textObject.Rect();
    placement.text = &mainText;
    placement.textScroll = &textScroll;
    return {&mainText, &nameText, &namePanel};
}

Choices BuildChoices(Engine::Object& canvas, Screenplay& screenplay) {
    // The panel rests at 0 and slides to -2000 between passages. It is the list's viewport: as tall as its
    // rows up to what the text leaves it, and scrolled by dragging beyond that.
    Engine::Object& panel = CreatePlaced(canvas, "ActionPanel",
                                         {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {panelWidth, 0}});
    auto& actionPanel = panel.AddComponent<ActionPanel>();
    auto& sceneActions = panel.AddComponent<SceneActions>();
    panel.AddComponent<Engine::RectMask>();
    auto& scroll = panel.AddComponent<Engine::ScrollRect>();
    scroll.horizontal = false;
    sceneActions.scrollView = &scroll;

    // The rows stand in a column that fits them, its top on the panel's top; the last one keeps the bottom
    // margin.
    Engine::Object& list = panel.CreateChild("ChoiceList");
    list.Rect().anchorMin = {0, 1};
    list.Rect().anchorMax = {1, 1};
    list.Rect().pivot = {0.5f, 1};
    list.Rect().sizeDelta = {0, 0};
    auto& layout = list.AddComponent<Engine::VerticalLayoutGroup>();
    layout.childAlignment = Engine::Alignment::UpperCenter;
    layout.padding.bottom = screenMargin;
    list.AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::Fit::PreferredSize;
    scroll.content = &list.Rect();
    // The panel measures the column, which counts only the buttons in use.
    actionPanel.sceneActionChilds = {&list.Rect()};

    Engine::Ref<Screenplay> preview(screenplay);
    Engine::Ref<CellPricing> pricing(CellPricing::Of(panel));
    Engine::Object* rows = &list;
    auto addRow = [rows, pricing, preview]() -> Cell& {
        return CreateChoiceRow(*rows, *pricing, *preview, static_cast<int>(rows->ChildCount()));
    };
    for (int index = 0; index < choiceButtons; ++index) {
        sceneActions.cellsButtons.emplace_back(&addRow());
    }
    sceneActions.addCell = addRow;

    // The text panel, built before, stands on this panel.
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
        if (auto* placement = canvas.Child(i).GetComponent<TextPanelPlacement>()) {
            placement->choices = &actionPanel;
        }
    }
    return {&actionPanel, &sceneActions};
}

}  // namespace Game::GameSceneParts
