/*
 * Connects the screen's controls to the model and carries out the model's requests on the widgets.
 * Initialize comes first and stores the model together with the handler ids that OnDestroy later
 * needs. Taps and centred panels go to the model, which answers through SetGender and the arrow
 * setters, so the view itself keeps no record of the selection. Setup fills the tile parents that
 * the scroll views page through, and should run before a gender is shown.
 */
#include "game/ui/CharacterSelectionView.h"

#include <stdexcept>

#include "engine/core/RuntimeContext.h"
#include "game/ui/BackgroundSwitcher.h"
#include "game/ui/CharacterSelectionViewModel.h"
#include "game/ui/CharacterVariant.h"

namespace Game {

// Defined here, where CharacterSelectionViewModel is a complete type: the header only declares it,
// and the unique_ptr member needs the full type to destroy it.
CharacterSelectionView::CharacterSelectionView() = default;
CharacterSelectionView::~CharacterSelectionView() = default;

void CharacterSelectionView::Initialize(std::unique_ptr<CharacterSelectionViewModel> model) {
    viewModel = std::move(model);
    // The handlers capture the model's own address, which stays the same while viewModel owns it.
    // Initialize is meant to run once, with a non-null model, because a second call would
    // overwrite the ids that OnDestroy uses to remove the handlers.
    CharacterSelectionViewModel* selection = viewModel.get();
    maleClick_ = maleButton->onClick.AddListener([selection] { selection->SelectGender(EGender::Male); });
    femaleClick_ =
        femaleButton->onClick.AddListener([selection] { selection->SelectGender(EGender::Female); });
    continueClick_ = continueButton->onClick.AddListener([selection] { selection->Continue(); });
    // Both scroll views share this handler. It passes on only the index, which the model reads as
    // belonging to the gender selected at that moment.
    auto select = [selection](int index, int /*previous*/) { selection->SelectCharacter(index); };
    maleCentred_ = maleScroll->onPanelCentred.AddListener(select);
    femaleCentred_ = femaleScroll->onPanelCentred.AddListener(select);
}

void CharacterSelectionView::OnDestroy() {
    // Without a model Initialize never ran, so there are no handlers to remove and the ids are
    // still 0.
    if (!viewModel) {
        return;
    }
    // The controls may go in the same frame, before the view.
    if (Engine::Button* button = maleButton.Get()) {
        button->onClick.RemoveListener(maleClick_);
    }
    if (Engine::Button* button = femaleButton.Get()) {
        button->onClick.RemoveListener(femaleClick_);
    }
    if (Engine::Button* button = continueButton.Get()) {
        button->onClick.RemoveListener(continueClick_);
    }
    if (Engine::SnappingScrollView* scroll = maleScroll.Get()) {
        scroll->onPanelCentred.RemoveListener(maleCentred_);
    }
    if (Engine::SnappingScrollView* scroll = femaleScroll.Get()) {
        scroll->onPanelCentred.RemoveListener(femaleCentred_);
    }
}

void CharacterSelectionView::Setup(const Sprites& maleCharacterSprites,
                                   const Sprites& femaleCharacterSprites) {
    ClearChildrenObjectsFromVariants();
    FillCharacterVariants(maleCharacterSprites, *maleVariantsParent);
    FillCharacterVariants(femaleCharacterSprites, *femaleVariantsParent);
}

void CharacterSelectionView::ClearChildrenObjectsFromVariants() {
    // Both parents are used without a check, so they must be set before Setup is called.
    for (Engine::Object* parent : {maleVariantsParent.Get(), femaleVariantsParent.Get()}) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            Context().Destroy(parent->Child(i));
        }
    }
}

void CharacterSelectionView::FillCharacterVariants(const Sprites& characterSprites,
                                                   Engine::Object& collectionRoot) {
    // Empty entries are not skipped: they still take up a tile, which keeps each panel's index
    // equal to its picture's number.
    for (const auto& sprite : characterSprites) {
        characterVariantTemplate(collectionRoot).Setup(sprite);
    }
}

void CharacterSelectionView::SetGender(EGender gender) {
    ActivateCollectionForGender(gender);
    HandleGenderButtons(gender);
}

void CharacterSelectionView::ActivateCollectionForGender(EGender gender) {
    // Checked before anything is switched, so a bad value leaves both collections and, as this
    // runs first in SetGender, the buttons as they were.
    if (gender != EGender::Male && gender != EGender::Female) {
        throw std::out_of_range("gender");
    }
    const bool female = gender == EGender::Female;
    femaleCollection->SetActive(female);
    maleCollection->SetActive(!female);
    (female ? femaleScroll : maleScroll)->GoToPanel(0, true);
}

void CharacterSelectionView::HandleGenderButtons(EGender gender) {
    // Each gender sets both switchers, so the result does not depend on which button was selected
    // before. Unknown and values outside the enum end at the throw below.
    switch (gender) {
        case EGender::Female:
            maleBackgroundSwitcher->SetDefault();
            femaleBackgroundSwitcher->SetSelected();
            return;
        case EGender::Male:
            maleBackgroundSwitcher->SetSelected();
            femaleBackgroundSwitcher->SetDefault();
            return;
        case EGender::Unknown:
            break;
    }
    throw std::out_of_range("gender");
}

void CharacterSelectionView::SetPreviousCharacterButtonActive(bool isActive) {
    ShowArrow(*previousCharacterButton, isActive);
}

void CharacterSelectionView::SetNextCharacterButtonActive(bool isActive) {
    ShowArrow(*nextCharacterButton, isActive);
}

void CharacterSelectionView::ShowArrow(Engine::Image& arrow, bool shown) {
    arrow.enabled = shown;
    // An arrow that can be tapped goes with its picture, so a hidden one is not a button on the screen.
    if (auto* button = arrow.GetObject().GetComponent<Engine::Button>()) {
        button->enabled = shown;
    }
}

void CharacterSelectionView::Open() {
    GetObject().SetActive(true);
}

void CharacterSelectionView::Close() {
    GetObject().SetActive(false);
}

}  // namespace Game
