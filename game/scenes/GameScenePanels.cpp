#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/choices/Screenplay.h"
#include "game/choices/TableView.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/ui/Mediator.h"

namespace Game::GameSceneParts {
namespace {

constexpr float cardWidth = 900;
constexpr float cardButtonWidth = 760;

Placement CardLine(float y, float height) {
    return {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, y}, .size = {cardButtonWidth, height}};
}

Placement CardBottomLine(float y, float height) {
    return {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, y}, .size = {cardButtonWidth, height}};
}

void AddCardText(Engine::Object& card, float y, float height, std::string text) {
    AddText(CreatePlaced(card, "Text", CardLine(y, height)),
            {.fontSize = Style::bodySize, .color = Style::cream}, std::move(text));
}

}  // namespace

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

Screenplay& BuildScreenplay(Engine::Object& canvas) {
    Engine::Object& holder = CreateStretched(canvas, "Screenplay");
    auto& screenplay = holder.AddComponent<Screenplay>();
    Engine::Object& screen = CreateStretched(holder, "Screen");
    screen.Rect().anchoredPosition = {0, Screenplay::ClosedPosition()};
    screen.AddComponent<Engine::Image>().color = Style::navy;
    screenplay.screenplay = &screen;

    Engine::Object& picture =
        CreatePlaced(screen, "Picture",
                     {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -120}, .size = {960, 640}});
    screenplay.screenplayImage = &picture.AddComponent<Engine::Image>();
    screenplay.screenplayImage->preserveAspect = true;

    // The rows of the preview: what the previewed choice leads to.
    Engine::Object& rows = CreatePlaced(
        screen, "Rows", {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -800}, .size = {960, 760}});
    auto& layout = rows.AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 8;
    auto& table = rows.AddComponent<TableView>();
    table.contentContainer = &rows;
    table.cellHeight = 76;
    table.cellPrefab = [](Engine::Object& row) {
        row.Rect().sizeDelta = {960, 76};
        AddText(row, {.fontSize = Style::bodySize,
                      .color = Style::cream,
                      .vertical = Engine::Label::VerticalAlignment::Middle});
    };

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
    AddCardText(
        card, -210, 520,
        "Tonight the studio lights come on for you. Every choice shapes your career: spend wisely, win "
        "your audience and watch your rating.\n\nA welcome gift of <color=#7fe7ff><b>10 diamonds</b></color> "
        "is waiting in your pocket.\n\nBy tapping Agree you accept our Terms of Use and Privacy Policy.");
    Engine::Ref<Mediator> hub(mediator);
    Engine::Object* closed = &panel;
    CreateButton(card, "Terms", CardBottomLine(324, 110), "ui_button_secondary", "Terms of Use",
                 Style::captionSize, [hub] { hub->OpenTerms(); });
    CreateButton(card, "Privacy", CardBottomLine(190, 110), "ui_button_secondary", "Privacy Policy",
                 Style::captionSize, [hub] { hub->OpenPrivacy(); });
    CreateButton(card, "Agree", CardBottomLine(50, 120), "ui_button", "Agree", Style::captionSize,
                 [hub, closed] {
                     closed->SetActive(false);
                     hub->OnAgreeButtonClicked();
                 });
    panel.SetActive(false);
    return panel;
}

Engine::Object& BuildCharacterSelectionView(Engine::Object& canvas, Mediator& mediator) {
    Engine::Object& view = CreateStretched(canvas, "CharacterSelectionView");
    Engine::Object& card = BuildModal(view, "A new start", 900);
    AddCardText(card, -210, 360, "Your story begins again from the very first scene.");
    Engine::Ref<Mediator> hub(mediator);
    Engine::Object* closed = &view;
    // As the selection's own Continue will: a play-through from "Start".
    CreateButton(card, "Continue", CardBottomLine(56, 120), "ui_button", "Continue", Style::captionSize,
                 [hub, closed] {
                     closed->SetActive(false);
                     hub->Restart();
                 });
    view.SetActive(false);
    return view;
}

}  // namespace Game::GameSceneParts
