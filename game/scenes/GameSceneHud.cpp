#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/ui/Mediator.h"

namespace Game::GameSceneParts {
namespace {

struct ShownValue {
    const char* name;
    const char* icon;
    const char* key;     // the value's store key, whose labels the controller sets
    const char* before;  // what the label shows until the controller first sets it
};

// The player's values the HUD shows in chips, in display order; the level count is shown on its own. A value
// added to the player's values appears on the screen by a line here.
constexpr std::array<ShownValue, 5> shownValues{{
    {"Money", "ui_icon_money", "money", "$0"},
    {"Diamonds", "ui_icon_diamond", "diamonds", "0"},
    {"Audience", "ui_icon_audience", "audience", "0"},
    {"Subscribers", "ui_icon_subscribers", "subscribers", "0"},
    {"Rating", "ui_icon_rating", "rating", "0"},
}};

constexpr float chipWidth = 196;
constexpr float chipHeight = 96;
constexpr float chipSpacing = 10;
constexpr float iconSize = 56;
constexpr float hudTop = -36;

void AddValueLabel(Engine::Object& parent, const ShownValue& value, const TextStyle& style,
                   Mediator& mediator) {
    mediator.LabelsOf(value.key).emplace_back(&AddText(parent, style, value.before));
}

void CreateChip(Engine::Object& hud, const ShownValue& value, float x, Mediator& mediator) {
    Engine::Object& chip = CreatePlaced(
        hud, value.name,
        {.anchor = {0, 1}, .pivot = {0, 1}, .position = {x, hudTop}, .size = {chipWidth, chipHeight}});
    AddPicture(chip, "ui_chip");
    Engine::Object& icon = CreatePlaced(
        chip, "Icon",
        {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {16, 0}, .size = {iconSize, iconSize}});
    Engine::Image& picture = AddPicture(icon, value.icon);
    picture.preserveAspect = true;
    // Read out with the value where the screen is shown as text.
    picture.altText = value.name;
    Engine::Object& text = CreateStretched(chip, "Value");
    text.Rect().sizeDelta = {-(iconSize + 34), 0};
    text.Rect().anchoredPosition = {(iconSize + 14) / 2, 0};
    AddValueLabel(text, value,
                  {.fontSize = Style::hudSize,
                   .color = Style::cream,
                   .horizontal = Engine::Label::HorizontalAlignment::Center,
                   .vertical = Engine::Label::VerticalAlignment::Middle,
                   .wrap = false},
                  mediator);
}

// One line of the menu's list of values: icon, name, value.
void CreateMenuLine(Engine::Object& card, const ShownValue& value, float y, Mediator& mediator) {
    Engine::Object& line = CreatePlaced(
        card, value.name, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, y}, .size = {760, 76}});
    Engine::Object& icon =
        CreatePlaced(line, "Icon", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {iconSize, iconSize}});
    AddPicture(icon, value.icon).preserveAspect = true;
    Engine::Object& name = CreateStretched(line, "Name");
    name.Rect().sizeDelta = {-(iconSize + 24), 0};
    name.Rect().anchoredPosition = {(iconSize + 24) / 2, 0};
    AddText(name,
            {.fontSize = Style::captionSize,
             .color = Style::cream,
             .vertical = Engine::Label::VerticalAlignment::Middle,
             .wrap = false},
            value.name);
    AddValueLabel(CreateStretched(line, "Value"), value,
                  {.fontSize = Style::captionSize,
                   .color = Style::cream,
                   .horizontal = Engine::Label::HorizontalAlignment::Right,
                   .vertical = Engine::Label::VerticalAlignment::Middle,
                   .wrap = false},
                  mediator);
}

}  // namespace

void BuildHud(Engine::Object& canvas, Mediator& mediator, Engine::Object& menu) {
    Engine::Object& hud = CreateStretched(canvas, "Hud");
    float x = 20;
    for (const ShownValue& value : shownValues) {
        CreateChip(hud, value, x, mediator);
        mediator.shownValues.push_back({value.key, &mediator.LabelsOf(value.key)});
        x += chipWidth + chipSpacing;
    }
    Engine::Object& level = CreatePlaced(
        hud, "LevelCount",
        {.anchor = {0, 1}, .pivot = {0, 1}, .position = {36, hudTop - chipHeight - 20}, .size = {500, 80}});
    mediator.levelCountText.emplace_back(&AddText(level,
                                                  {.fontSize = Style::captionSize,
                                                   .color = Style::cream,
                                                   .vertical = Engine::Label::VerticalAlignment::Middle,
                                                   .wrap = false},
                                                  "Level 0"));
    mediator.shownValues.push_back({"level", &mediator.levelCountText});

    Engine::Ref<Mediator> hub(mediator);
    Engine::Object* opened = &menu;
    // No caption: the console and scripted runs know it by its name.
    CreateButton(
        hud, "Menu",
        {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-24, hudTop - chipHeight - 12}, .size = {96, 96}},
        "ui_icon_menu", "", Style::captionSize, [hub, opened] {
            opened->SetActive(true);
            hub->OpenMenuAnalytic();
        });
}

Engine::Object& BuildMenu(Engine::Object& canvas, Mediator& mediator) {
    Engine::Object& menu = CreateStretched(canvas, "MainMenu");
    Engine::Object& card = BuildModal(menu, "Menu", 1260);
    float y = -220;
    for (const ShownValue& value : shownValues) {
        CreateMenuLine(card, value, y, mediator);
        y -= 86;
    }
    Engine::Ref<Mediator> hub(mediator);
    Engine::Object* closed = &menu;
    auto place = [&y](float height) {
        Placement placement{
            .anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, y}, .size = {760, height}};
        y -= height + 24;
        return placement;
    };
    y -= 30;
    CreateButton(card, "TryAgain", place(120), "ui_button", "Try again", Style::captionSize, [hub, closed] {
        closed->SetActive(false);
        hub->OnTryAgainButtonClicked();
    });
    CreateButton(card, "Terms", place(110), "ui_button_secondary", "Terms of Use", Style::captionSize,
                 [hub] { hub->OpenTerms(); });
    CreateButton(card, "Privacy", place(110), "ui_button_secondary", "Privacy Policy", Style::captionSize,
                 [hub] { hub->OpenPrivacy(); });
    CreateButton(card, "Close", place(110), "ui_button_secondary", "Close", Style::captionSize,
                 [closed] { closed->SetActive(false); });
    menu.SetActive(false);
    return menu;
}

}  // namespace Game::GameSceneParts
