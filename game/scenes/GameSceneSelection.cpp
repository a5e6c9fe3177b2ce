/*
 * Builds the character selection screen: a title, two gender buttons, a swipeable row of tiles for
 * each gender, two arrows and a continue button. The builder makes the objects under the canvas
 * and stores pointers to them in the view component, which it returns switched off. Both rows fill
 * the same space, so one is switched off while the other shows. The rows start empty; the view
 * receives a function that makes a tile instead. The arrows read the view's fields when pressed
 * and move whichever row is active.
 */
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SnappingScrollView.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/ui/BackgroundSwitcher.h"
#include "game/ui/CharacterSelectionView.h"
#include "game/ui/CharacterVariant.h"

namespace Game::GameSceneParts {
namespace {

// The screen hangs from its top and bottom edges; the tiles take whatever height lies between.
constexpr float tilesTopInset = 430;
// The continue button spans 110 to 240 from the bottom edge, so the tiles start 50 above it.
constexpr float tilesBottomInset = 290;
constexpr float tileWidth = 620;
constexpr float tileSpacing = 80;  // leaves a strip of each neighbour in sight
constexpr float figureInset = 40;
constexpr float genderButtonWidth = 420;
constexpr float arrowSize = 120;

// Spans the parent's width and leaves the insets free above and below, at whatever height the
// parent has. The size is relative to the parent's: with insets 430 and 290 the object is 720
// shorter and its centre sits 70 below the parent's, which puts its lower edge at 290. This counts
// on the pivot staying in the middle.
Engine::Object& CreateBetweenInsets(Engine::Object& parent, std::string name, float top, float bottom) {
    Engine::Object& object = parent.CreateChild(std::move(name));
    Engine::RectTransform& rect = object.Rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, -(top + bottom)};
    rect.anchoredPosition = {0, (bottom - top) / 2};
    return object;
}

// Makes one tile: a spotlight picture with the figure inset over it. Only the width is set,
// because the row's layout controls the height. The variant's image is the figure, not the
// spotlight; it starts without a sprite and is 540 wide, 620 less 40 on each side.
CharacterVariant& CreateVariant(Engine::Object& parent) {
    Engine::Object& tile = parent.CreateChild("Variant");
    tile.Rect().sizeDelta = {tileWidth, 0};
    AddPicture(tile, "ui_spotlight");
    auto& variant = tile.AddComponent<CharacterVariant>();
    Engine::Object& figure = tile.CreateChild("Figure");
    figure.Rect().Stretch();
    figure.Rect().sizeDelta = {-2 * figureInset, -2 * figureInset};
    variant.image = &figure.AddComponent<Engine::Image>();
    variant.image->preserveAspect = true;
    variant.image->raycastTarget = false;
    return variant;
}

// Pointers to the parts of one row, for wiring into the view; the object tree owns the parts.
struct Collection {
    Engine::Object* root = nullptr;
    Engine::Object* variantsParent = nullptr;
    Engine::SnappingScrollView* scroll = nullptr;
};

// A viewport across the screen's width whose content lines the tiles up.
Collection CreateCollection(Engine::Object& view, std::string name) {
    Engine::Object& root = CreateBetweenInsets(view, std::move(name), tilesTopInset, tilesBottomInset);
    // Catches the presses that start a swipe anywhere across the viewport.
    root.AddComponent<Engine::Image>().color = Engine::Color::Clear();
    root.AddComponent<Engine::RectMask>();
    Engine::Object& content = root.CreateChild("Variants");
    content.Rect().anchorMin = {0, 0};
    content.Rect().anchorMax = {0, 1};
    // Anchored and pivoted at the viewport's left edge, so the content grows to the right as tiles
    // are added. Its height follows the viewport, while the fitter below sets the width: three
    // tiles need 3 * 620 + 2 * 80 = 2020.
    content.Rect().pivot = {0, 0.5f};
    content.Rect().sizeDelta = {0, 0};
    auto& row = content.AddComponent<Engine::HorizontalLayoutGroup>();
    row.spacing = tileSpacing;
    row.childControlHeight = true;
    row.childForceExpandHeight = true;
    content.AddComponent<Engine::ContentSizeFitter>().horizontalFit =
        Engine::ContentSizeFitter::Fit::PreferredSize;
    auto& scroll = root.AddComponent<Engine::SnappingScrollView>();
    scroll.content = &content.Rect();
    return {&root, &content, &scroll};
}

struct GenderButton {
    Engine::Button* button = nullptr;
    BackgroundSwitcher* looks = nullptr;
};

// A gender button: its normal and selected looks on top of each other, the caption over both.
GenderButton CreateGenderButton(Engine::Object& view, std::string name, float x) {
    Engine::Object& object = CreatePlaced(
        view, name,
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {x, -270}, .size = {genderButtonWidth, 120}});
    auto& looks = object.AddComponent<BackgroundSwitcher>();
    looks.defaultBackgroundImage = &AddPicture(CreateStretched(object, "Default"), "ui_button_secondary");
    looks.selectedBackgroundImage = &AddPicture(CreateStretched(object, "Selected"), "ui_button");
    // Starts unselected. The picture's late arrival sets the sprite alone, so this alpha stays.
    looks.selectedBackgroundImage->color.a = 0;
    AddText(CreateStretched(object, "Caption"),
            {.fontSize = Style::captionSize,
             .horizontal = Engine::Label::HorizontalAlignment::Center,
             .vertical = Engine::Label::VerticalAlignment::Middle},
            name);
    return {&object.AddComponent<Engine::Button>(), &looks};
}

// An arrow at one side of the tiles that glides the shown collection one tile on.
Engine::Image& CreateArrow(Engine::Object& view, CharacterSelectionView& selection, std::string name,
                           int step) {
    const float side = step < 0 ? 0.0f : 1.0f;
    // The vertical centre of the tiles, 70 below the view's middle; it must match the offset used
    // for the collections.
    const float middle = (tilesBottomInset - tilesTopInset) / 2;
    Engine::Object& arrow = CreatePlaced(view, std::move(name),
                                         {.anchor = {side, 0.5f},
                                          .pivot = {side, 0.5f},
                                          .position = {step < 0 ? 24.0f : -24.0f, middle},
                                          .size = {arrowSize, arrowSize}});
    Engine::Image& picture = AddPicture(arrow, step < 0 ? "ui_arrow_previous" : "ui_arrow_next");
    Engine::Ref<CharacterSelectionView> shown(selection);
    // The row is chosen at each press, not now, so one pair of arrows serves both genders.
    // Stepping from the target panel instead of the one in sight lets quick presses add up: two
    // presses on "Next" during a glide from panel 0 aim for panel 2.
    arrow.AddComponent<Engine::Button>().onClick.AddListener([shown, step] {
        Engine::SnappingScrollView& scroll =
            shown->maleCollection->ActiveSelf() ? *shown->maleScroll : *shown->femaleScroll;
        scroll.GoToPanel(scroll.TargetPanel() + step);
    });
    return picture;
}

}  // namespace

CharacterSelectionView& BuildCharacterSelectionView(Engine::Object& canvas) {
    Engine::Object& object = CreateStretched(canvas, "CharacterSelectionView");
    auto& view = object.AddComponent<CharacterSelectionView>();
    AddPicture(CreateStretched(object, "Backdrop"), "start").color = {0.2f, 0.2f, 0.28f, 1};
    AddText(
        CreatePlaced(object, "Title",
                     {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -110}, .size = {960, 110}}),
        {.fontSize = Style::titleSize,
         .color = Style::cream,
         .horizontal = Engine::Label::HorizontalAlignment::Center,
         .vertical = Engine::Label::VerticalAlignment::Middle,
         .wrap = false},
        "<b>Who are you tonight?</b>");

    // The centres lie 230 to either side of the middle, which leaves a gap of 40 between the
    // buttons. They end 390 below the top edge, 40 above the tiles.
    GenderButton male = CreateGenderButton(object, "Male", -(genderButtonWidth / 2 + 20));
    GenderButton female = CreateGenderButton(object, "Female", genderButtonWidth / 2 + 20);
    view.maleButton = male.button;
    view.maleBackgroundSwitcher = male.looks;
    view.femaleButton = female.button;
    view.femaleBackgroundSwitcher = female.looks;

    Collection males = CreateCollection(object, "MaleCollection");
    Collection females = CreateCollection(object, "FemaleCollection");
    view.maleCollection = males.root;
    view.maleVariantsParent = males.variantsParent;
    view.maleScroll = males.scroll;
    view.femaleCollection = females.root;
    view.femaleVariantsParent = females.variantsParent;
    view.femaleScroll = females.scroll;
    // The arrows take the female row whenever the male one is inactive, so exactly one of the two
    // should be active at a time.
    females.root->SetActive(false);
    // A function stands in for a template object: given a parent, it builds a fresh tile there.
    view.characterVariantTemplate = CreateVariant;

    // Made after the collections, so the arrows lie over the viewports' press-catching images.
    view.previousCharacterButton = &CreateArrow(object, view, "Previous", -1);
    view.nextCharacterButton = &CreateArrow(object, view, "Next", 1);
    view.continueButton = &CreateButton(
        object, "Continue",
        {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 110}, .size = {760, 130}}, "ui_button",
        "Continue", Style::captionSize, [] {});  // the model's Continue joins once it is ready
    // Switched off only once everything is wired; whoever shows the screen has to activate this
    // object.
    object.SetActive(false);
    return view;
}

}  // namespace Game::GameSceneParts
