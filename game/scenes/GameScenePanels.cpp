/*
 * Builds the full-screen panels: the start panel, the preview screen with its rows and picture,
 * and the first launch welcome, along with the modal frame that the menu and the confirmation use
 * too. A modal is a stretched object holding a shade and a centred card; the builder fills the
 * card it gets back and decides when the whole is hidden. Two placement helpers measure from the
 * top or the bottom edge of the parent, so that texts and buttons can be laid out from opposite
 * ends.
 */
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/choices/Screenplay.h"
#include "game/choices/ScreenplayCell.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/ui/Mediator.h"

namespace Game::GameSceneParts {
namespace {

constexpr float cardWidth = 900;
// Leaves 70 free on each side of the 900 wide card.
constexpr float cardButtonWidth = 760;
constexpr float screenplayRowsWidth = 960;
constexpr float screenplayRowHeight = 160;
constexpr Engine::Color keyColor{0.992f, 0.800f, 0.400f, 1};

// Measures from the parent's top edge, so y is zero or negative: -48 with height 100 covers 48 to
// 148 below the edge.
Placement CardLine(float y, float height) {
    return {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, y}, .size = {cardButtonWidth, height}};
}

// Measures up from the parent's bottom edge, so y is positive. The preview screen uses it as well,
// where the edge is that of the screen.
Placement CardBottomLine(float y, float height) {
    return {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, y}, .size = {cardButtonWidth, height}};
}

void AddCardText(Engine::Object& card, float y, float height, std::string text) {
    AddText(CreatePlaced(card, "Text", CardLine(y, height)),
            {.fontSize = Style::bodySize, .color = Style::cream}, std::move(text));
}

}  // namespace

// Returns the card and not the modal: content goes on the card, while showing and hiding must act
// on the modal, or the shade would be left behind. The title ends 148 below the card's top, so
// content has to start lower than that.
Engine::Object& BuildModal(Engine::Object& modal, const std::string& title, float cardHeight) {
    auto& shade = CreateStretched(modal, "Shade").AddComponent<Engine::Image>();
    shade.color = Style::shade;
    Engine::Object& card = CreatePlaced(modal, "Card", {.size = {cardWidth, cardHeight}});
    AddPicture(card, "ui_card");
    AddText(CreatePlaced(card, "Title", CardLine(-48, 100)),
            {.fontSize = Style::titleSize,
             .color = Style::cream,
             .horizontal = Engine::Label::HorizontalAlignment::Center,
             .vertical = Engine::Label::VerticalAlignment::Middle,
             .wrap = false},
            title);
    return card;
}

// Returned switched on, unlike the first launch panel, so it covers the stage from the start until
// other code hides it.
Engine::Object& BuildStartPanel(Engine::Object& canvas) {
    Engine::Object& panel = CreateStretched(canvas, "StartPanel");
    AddPicture(panel, "start").color = {0.75f, 0.75f, 0.8f, 1};
    Engine::Object& title = CreatePlaced(panel, "Title", {.anchor = {0.5f, 0.6f}, .size = {900, 360}});
    AddPicture(title, "ui_title").preserveAspect = true;
    AddText(CreatePlaced(title, "Name",
                         {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 20}, .size = {780, 130}}),
            {.fontSize = 72,
             .color = Style::cream,
             .horizontal = Engine::Label::HorizontalAlignment::Center,
             .vertical = Engine::Label::VerticalAlignment::Middle,
             .wrap = false},
            "<b>Prime Time</b>");
    AddText(CreatePlaced(panel, "Loading", {.anchor = {0.5f, 0.2f}, .size = {900, 80}}),
            {.fontSize = Style::captionSize,
             .color = Style::cream,
             .horizontal = Engine::Label::HorizontalAlignment::Center,
             .vertical = Engine::Label::VerticalAlignment::Middle},
            "Getting the studio ready…");
    return panel;
}

namespace {

// Makes the first row and, through cellPrefab, each later one, so that all rows look alike.
ScreenplayCell& CreateScreenplayRow(Engine::Object& rows) {
    Engine::Object& row = rows.CreateChild("Row");
    row.Rect().sizeDelta = {screenplayRowsWidth, screenplayRowHeight};
    auto& cell = row.AddComponent<ScreenplayCell>();
    // The key above, its value below; both come from the info document and are shown as written.
    cell.name =
        &AddText(CreatePlaced(row, "Name",
                              {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .size = {screenplayRowsWidth, 56}}),
                 {.fontSize = Style::captionSize, .color = keyColor, .wrap = false});
    cell.name->richText = false;
    // Ties the key's width to the row: with anchors at both sides and no extra width, it follows
    // the row if that is resized.
    cell.name->Rect().anchorMin.x = 0;
    cell.name->Rect().anchorMax.x = 1;
    cell.name->Rect().sizeDelta.x = 0;
    // Starts 4 below the 56 high key and ends at 156, just inside the row height of 160.
    cell.text = &AddText(CreatePlaced(row, "Text",
                                      {.anchor = {0.5f, 1},
                                       .pivot = {0.5f, 1},
                                       .position = {0, -60},
                                       .size = {screenplayRowsWidth, 96}}),
                         {.fontSize = Style::bodySize, .color = Style::cream});
    cell.text->richText = false;
    return cell;
}

}  // namespace

Screenplay& BuildScreenplay(Engine::Object& canvas) {
    Engine::Object& holder = CreateStretched(canvas, "Screenplay");
    auto& screenplay = holder.AddComponent<Screenplay>();
    // The component sits on the holder and the visible part is this child, so the screen can be
    // moved away without moving the object that controls it.
    Engine::Object& screen = CreateStretched(holder, "Screen");
    screen.Rect().anchoredPosition = {0, Screenplay::ClosedPosition()};
    screen.AddComponent<Engine::Image>().color = Style::navy;
    screenplay.screenplay = &screen;

    // The rows hang from the top; while a picture is shown they start below it.
    Engine::Object& rows = CreatePlaced(screen, "Rows",
                                        {.anchor = {0.5f, 1},
                                         .pivot = {0.5f, 1},
                                         .position = {0, -120},
                                         .size = {screenplayRowsWidth, 1320}});
    auto& layout = rows.AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 12;
    // Keeps the rows' starting inset equal to the one Screenplay defines; a number written here
    // could drift from it.
    layout.padding.top = Screenplay::rowsTopInset;
    layout.childAlignment = Engine::Alignment::UpperCenter;
    screenplay.cellsPanel = &layout;
    screenplay.screenplayCell = &CreateScreenplayRow(rows);
    screenplay.cellPrefab = [](Engine::Object& panel) -> ScreenplayCell& {
        return CreateScreenplayRow(panel);
    };

    // Overlaps the top of the rows' area, covering 150 to 590 below the screen's top while that
    // area begins at 120. It is created later, so it is drawn in front.
    Engine::Object& picture = CreatePlaced(
        screen, "Picture",
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -150}, .size = {screenplayRowsWidth, 440}});
    screenplay.screenplayImage = &picture.AddComponent<Engine::Image>();
    screenplay.screenplayImage->preserveAspect = true;
    screenplay.screenplayImage->raycastTarget = false;
    picture.SetActive(false);

    // Copied into both callbacks, which outlive this function.
    Engine::Ref<Screenplay> shown(screenplay);
    CreateButton(screen, "Pick", CardBottomLine(200, 120), "ui_button", "Pick", Style::captionSize,
                 [shown] { shown->Pick(); });
    CreateButton(screen, "Back", CardBottomLine(56, 110), "ui_button_secondary", "Back", Style::captionSize,
                 [shown] { shown->Back(); });
    return screenplay;
}

Engine::Object& BuildFirstLaunchPanel(Engine::Object& canvas, Mediator& mediator) {
    Engine::Object& panel = CreateStretched(canvas, "FirstLaunchPanel");
    Engine::Object& card = BuildModal(panel, "Welcome!", 1240);
    // The text area ends 730 below the top, which is 510 above the bottom of the 1240 high card
    // and 76 above the Terms button. Longer text needs a taller card. The gift is only announced
    // here, not granted.
    AddCardText(
        card, -210, 520,
        "Tonight the studio lights come on for you. Every choice shapes your career: spend wisely, win "
        "your audience and watch your rating.\n\nA welcome gift of <color=#7fe7ff><b>10 diamonds</b></color> "
        "is waiting in your pocket.\n\nBy tapping Agree you accept our Terms of Use and Privacy Policy.");
    Engine::Ref<Mediator> hub(mediator);
    Engine::Object* closed = &panel;
    // Terms and Privacy leave the panel open, so the player comes back to it; only Agree closes
    // it.
    CreateButton(card, "Terms", CardBottomLine(324, 110), "ui_button_secondary", "Terms of Use",
                 Style::captionSize, [hub] { hub->OpenTerms(); });
    CreateButton(card, "Privacy", CardBottomLine(190, 110), "ui_button_secondary", "Privacy Policy",
                 Style::captionSize, [hub] { hub->OpenPrivacy(); });
    CreateButton(card, "Agree", CardBottomLine(50, 120), "ui_button", "Agree", Style::captionSize,
                 [hub, closed] {
                     closed->SetActive(false);
                     hub->OnAgreeButtonClicked();
                 });
    // Hidden until it is switched on through the mediator, which gets the returned panel.
    panel.SetActive(false);
    return panel;
}

}  // namespace Game::GameSceneParts
