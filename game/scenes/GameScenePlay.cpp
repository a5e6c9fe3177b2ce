#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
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
// Enough for every passage the shipped stories hold; a longer list grows the panel.
constexpr int choiceButtons = 4;
constexpr float textPanelBottom = screenMargin + choiceButtons * rowHeight + 24;
constexpr float textPanelHeight = 500;
constexpr float plateHeight = 88;
constexpr float platePadding = 36;

Engine::Object& CreatePadding(Engine::Object& parent, std::string name) {
    Engine::Object& pad = parent.CreateChild(std::move(name));
    pad.Rect().sizeDelta = {platePadding, plateHeight};
    return pad;
}

Cell& CreateChoiceRow(Engine::Object& panel, Screenplay& screenplay, int index) {
    // A costly choice: a gold rim round the button and a price tag on its right.
    constexpr Engine::Color rimGold{1, 0.839f, 0.302f, 1};
    constexpr float rimWidth = 8;
    constexpr Engine::Vector2 tagSize{300, 84};
    constexpr float tagMargin = 18;
    constexpr float iconSize = 56;
    constexpr float amountSize = 36;

    Engine::Object& row = panel.CreateChild("Choice" + std::to_string(index));
    row.Rect().sizeDelta = {panelWidth, rowHeight};
    // Shown once a passage fills it.
    row.SetActive(false);
    auto& cell = row.AddComponent<Cell>();
    cell.pricing = &CellPricing::Of(panel);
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
    Engine::Object& panel = CreatePlaced(canvas, "TextPanel",
                                         {.anchor = {0.5f, 0},
                                          .pivot = {0.5f, 0},
                                          .position = {0, textPanelBottom},
                                          .size = {panelWidth, textPanelHeight}});
    AddPicture(panel, "ui_panel");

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

    Engine::Object& textObject = CreateStretched(panel, "MainText");
    // Room above for the name plate, which sits on the panel's top edge.
    textObject.Rect().sizeDelta = {-96, -120};
    textObject.Rect().anchoredPosition = {0, -24};
    Engine::Label& mainText = AddText(textObject, {.fontSize = Style::bodySize, .color = Style::cream});
    return {&mainText, &nameText, &namePanel};
}

Choices BuildChoices(Engine::Object& canvas, Screenplay& screenplay) {
    // The panel rests at 0 and slides to -2000 between passages; its rows stand on the bottom margin.
    Engine::Object& panel = CreatePlaced(
        canvas, "ActionPanel",
        {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {panelWidth, choiceButtons * rowHeight}});
    auto& actionPanel = panel.AddComponent<ActionPanel>();
    auto& sceneActions = panel.AddComponent<SceneActions>();
    auto& layout = panel.AddComponent<Engine::VerticalLayoutGroup>();
    layout.childAlignment = Engine::Alignment::LowerCenter;
    layout.padding.bottom = screenMargin;

    Engine::Ref<ActionPanel> fitted(actionPanel);
    Engine::Ref<Screenplay> preview(screenplay);
    Engine::Object* rows = &panel;
    auto addRow = [rows, fitted, preview]() -> Cell& {
        Cell& cell = CreateChoiceRow(*rows, *preview, static_cast<int>(fitted->sceneActionChilds.size()));
        fitted->sceneActionChilds.emplace_back(&cell.Rect());
        return cell;
    };
    for (int index = 0; index < choiceButtons; ++index) {
        sceneActions.cellsButtons.emplace_back(&addRow());
    }
    sceneActions.addCell = addRow;
    return {&actionPanel, &sceneActions};
}

}  // namespace Game::GameSceneParts
