/*
 * Builds the heads-up display and the main menu, with its speed choice and the question asked
 * before starting over. One table of values drives both a row of chips and a list of menu lines;
 * each label made for a value joins the mediator's list for that value's key, and the display
 * registers those lists so that one change can reach both places. Button callbacks hold copies of
 * pointers, since they run long after the builders return. The menu and its confirmation are built
 * hidden and shown by switching objects on and off.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/persistence/AnimationSpeed.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/ui/Mediator.h"

namespace Game::GameSceneParts {
namespace {

// One entry feeds both a chip and a menu line. The strings are bare pointers, so whatever they
// point at must outlive the table, as literals do.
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

// Five chips of 196 with four gaps of 10 take 1020, so a row that starts at x 20 ends at 1040. A
// sixth would end at 1246.
constexpr float chipWidth = 196;
constexpr float chipHeight = 96;
constexpr float chipSpacing = 10;
constexpr float iconSize = 56;
constexpr float hudTop = -36;
constexpr float menuLineWidth = 760;
// Three buttons of 240 take 720 of the 760 wide line; a fourth would make neighbours overlap.
constexpr float speedButtonWidth = 240;
constexpr float speedButtonHeight = 100;
// How far the mark of the chosen speed shows around its button.
constexpr float chosenMargin = 12;
constexpr Engine::Color unchosenCaption{0.62f, 0.66f, 0.72f, 1};

void AddValueLabel(Engine::Object& parent, const ShownValue& value, const TextStyle& style,
                   Mediator& mediator) {
    // LabelsOf must hand out the same list for the same key each time: the menu line and the chip
    // both add to it, and BuildHud stores its address.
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
    // The icon covers 16 to 72 of the chip. Taking 90 off the width leaves 106 for the value, and
    // moving it right by 35 puts it at 80 to 186, clear of the icon and 10 short of the right
    // edge.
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
        card, value.name,
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, y}, .size = {menuLineWidth, 76}});
    Engine::Object& icon =
        CreatePlaced(line, "Icon", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {iconSize, iconSize}});
    AddPicture(icon, value.icon).preserveAspect = true;
    Engine::Object& name = CreateStretched(line, "Name");
    // Shrinks by 80 and shifts by half of that, so the left edge moves to 80, which is 24 past the
    // icon, and the right edge stays at the line's end.
    name.Rect().sizeDelta = {-(iconSize + 24), 0};
    name.Rect().anchoredPosition = {(iconSize + 24) / 2, 0};
    AddText(name,
            {.fontSize = Style::captionSize,
             .color = Style::cream,
             .vertical = Engine::Label::VerticalAlignment::Middle,
             .wrap = false},
            value.name);
    // Spans the whole line, over icon and name, and relies on right alignment to keep clear of
    // them.
    AddValueLabel(CreateStretched(line, "Value"), value,
                  {.fontSize = Style::captionSize,
                   .color = Style::cream,
                   .horizontal = Engine::Label::HorizontalAlignment::Right,
                   .vertical = Engine::Label::VerticalAlignment::Middle,
                   .wrap = false},
                  mediator);
}

// The centre of a speed button, measured from the card's middle, with the first and last buttons
// flush with the line's ends. With three options the step is (760 - 240) / 2 = 260, giving -260, 0
// and 260. Needs at least two options, because the step divides by the number of gaps.
float SpeedButtonX(std::size_t index) {
    const float step =
        (menuLineWidth - speedButtonWidth) / static_cast<float>(AnimationSpeed::options.size() - 1);
    return -menuLineWidth / 2 + speedButtonWidth / 2 + step * static_cast<float>(index);
}

// The label of the first child that has one: a button's caption.
Engine::Label* CaptionOf(const Engine::Button& button) {
    const Engine::Object& object = button.GetObject();
    // Looks at direct children only; a label nested deeper is not found, and the null that results
    // makes ShowChosen skip that caption.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto* label = object.Child(i).GetComponent<Engine::Label>()) {
            return label;
        }
    }
    return nullptr;
}

// The speed buttons of the menu: the chosen one has the mark behind it and a bright caption.
struct SpeedButtons {
    Engine::Object* mark = nullptr;
    // Runs parallel to AnimationSpeed::options: the caption at an index belongs to the option at
    // the same index.
    std::array<Engine::Label*, AnimationSpeed::options.size()> captions{};

    // Shows the speed in the store as the chosen one.
    void ShowChosen() const {
        for (std::size_t i = 0; i < AnimationSpeed::options.size(); ++i) {
            // If the stored speed matches none of the options, the mark stays where it was and
            // every caption is dimmed.
            const bool chosen = AnimationSpeed::options[i].percent == AnimationSpeed::Chosen();
            if (chosen) {
                // Only x moves; the height was fixed when the mark was created.
                mark->Rect().anchoredPosition.x = SpeedButtonX(i);
            }
            if (captions[i] != nullptr) {
                captions[i]->color = chosen ? Style::cream : unchosenCaption;
            }
        }
    }
};

// The menu's animation speed: a caption and one button per option.
void CreateSpeedChoice(Engine::Object& card, float y) {
    AddText(CreatePlaced(
                card, "AnimationSpeed",
                {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, y}, .size = {menuLineWidth, 70}}),
            {.fontSize = Style::captionSize,
             .color = Style::cream,
             .vertical = Engine::Label::VerticalAlignment::Middle,
             .wrap = false},
            "Animation speed");
    // Below the caption's 70, one margin more is left, so the top of the mark touches the
    // caption's lower edge instead of covering it.
    const float rowY = y - 70 - chosenMargin;
    // Shared because every button's callback needs it after this function has returned; the copies
    // held by the callbacks keep it alive.
    auto buttons = std::make_shared<SpeedButtons>();
    // Created before the buttons, so that it is drawn behind them and shows only as a border of 12
    // around the chosen one.
    buttons->mark =
        &CreatePlaced(card, "ChosenSpeed",
                      {.anchor = {0.5f, 1},
                       .pivot = {0.5f, 1},
                       .position = {0, rowY + chosenMargin},
                       .size = {speedButtonWidth + 2 * chosenMargin, speedButtonHeight + 2 * chosenMargin}});
    AddPicture(*buttons->mark, "ui_button");
    for (std::size_t i = 0; i < AnimationSpeed::options.size(); ++i) {
        const AnimationSpeed::Option option = AnimationSpeed::options[i];
        Engine::Button& button = CreateButton(card, "Speed" + std::to_string(option.percent),
                                              {.anchor = {0.5f, 1},
                                               .pivot = {0.5f, 1},
                                               .position = {SpeedButtonX(i), rowY},
                                               .size = {speedButtonWidth, speedButtonHeight}},
                                              "ui_button_secondary", std::string(option.caption),
                                              Style::captionSize, [buttons, option] {
                                                  // The choice is stored first, because ShowChosen
                                                  // reads it back from the store.
                                                  AnimationSpeed::Choose(option.percent);
                                                  buttons->ShowChosen();
                                              });
        buttons->captions[i] = CaptionOf(button);
    }
    // Runs once all captions are filled in, so the menu opens with the stored speed already
    // marked.
    buttons->ShowChosen();
}

// Asks before the progress of this play-through is thrown away; keeping it is the prominent answer.
Engine::Object& BuildTryAgainConfirmation(Engine::Object& canvas, Mediator& mediator) {
    // A sibling of the menu and not its child: the menu is switched off as this opens, which would
    // hide a child along with it.
    Engine::Object& confirmation = CreateStretched(canvas, "TryAgainConfirmation");
    Engine::Object& card = BuildModal(confirmation, "Start over?", 980);
    AddText(
        CreatePlaced(
            card, "Text",
            {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -200}, .size = {menuLineWidth, 400}}),
        {.fontSize = Style::bodySize, .color = Style::cream},
        "Your story begins again from the very first scene. Your money, audience, subscribers and rating "
        "start over; your diamonds stay with you.");
    Engine::Ref<Mediator> hub(mediator);
    Engine::Object* closed = &confirmation;
    // Measures y upwards from the card's bottom edge. "Start over" covers 56 to 166 and "Keep
    // playing" 190 to 310, a gap of 24.
    auto bottomLine = [](float y, float height) {
        return Placement{
            .anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, y}, .size = {menuLineWidth, height}};
    };
    CreateButton(card, "KeepPlaying", bottomLine(190, 120), "ui_button", "Keep playing", Style::captionSize,
                 [closed] { closed->SetActive(false); });
    CreateButton(card, "StartOver", bottomLine(56, 110), "ui_button_secondary", "Start over",
                 Style::captionSize, [hub, closed] {
                     // Hidden before the mediator acts, so the question is already gone when the
                     // restart begins.
                     closed->SetActive(false);
                     hub->OnTryAgainButtonClicked();
                 });
    confirmation.SetActive(false);
    return confirmation;
}

}  // namespace

// Expects the menu to be built already, since its button opens it. Chips start at x 20, 226, 432,
// 638 and 844.
void BuildHud(Engine::Object& canvas, Mediator& mediator, Engine::Object& menu) {
    Engine::Object& hud = CreateStretched(canvas, "Hud");
    float x = 20;
    for (const ShownValue& value : shownValues) {
        CreateChip(hud, value, x, mediator);
        // Stores the address of the list and not a copy, so labels added to it later are covered
        // too.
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
    // The level has a list of its own in the mediator and no menu line, so it is registered by
    // hand under its key.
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
    Engine::Object& card = BuildModal(menu, "Menu", 1460);
    // The top of the next item, counted down from the card's top edge. Five lines of 86 bring it
    // from -220 to -650, and the speed choice starts at -670.
    float y = -220;
    for (const ShownValue& value : shownValues) {
        CreateMenuLine(card, value, y, mediator);
        y -= 86;
    }
    y -= 20;
    CreateSpeedChoice(card, y);
    // Steps over the speed caption (70), the buttons with the mark's margin above and below (124)
    // and a space of 30, from -670 to -894. Must change together with the layout in
    // CreateSpeedChoice.
    y -= 70 + speedButtonHeight + 2 * chosenMargin + 30;
    Engine::Ref<Mediator> hub(mediator);
    Engine::Object* closed = &menu;
    Engine::Object* confirmation = &BuildTryAgainConfirmation(canvas, mediator);
    // Each call uses up height and moves y on, so the order of the calls is the order on the card.
    // The four buttons end at -1416, which leaves 44 at the foot of the 1460 high card; another
    // button needs a taller card.
    auto place = [&y](float height) {
        Placement placement{
            .anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, y}, .size = {menuLineWidth, height}};
        y -= height + 24;
        return placement;
    };
    CreateButton(card, "TryAgain", place(120), "ui_button", "Try again", Style::captionSize,
                 [closed, confirmation] {
                     // Swaps the menu for the question; nothing is reset until that is answered.
                     closed->SetActive(false);
                     confirmation->SetActive(true);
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
