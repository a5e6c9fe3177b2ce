#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnappingScrollView.h"
#include "engine/ui/UiEvent.h"
#include "game/services/EGender.h"

namespace Game {

class BackgroundSwitcher;
class CharacterSelectionViewModel;
class CharacterVariant;

// The character selection screen: one snapping collection of tiles per gender, of which one is shown, the
// gender buttons, the arrows' pictures and continue. It turns the player's taps and swipes into calls on its
// model and shows what the model asks for. Hiding it keeps its tiles, scroll positions and model.
class CharacterSelectionView : public Engine::Component {
public:
    using Sprites = std::vector<std::shared_ptr<const Engine::Picture>>;

    CharacterSelectionView();
    ~CharacterSelectionView() override;

    Engine::Ref<Engine::Image> nextCharacterButton;
    Engine::Ref<Engine::Image> previousCharacterButton;
    Engine::Ref<Engine::Button> continueButton;
    // Makes one tile as the next child of the given parent.
    std::function<CharacterVariant&(Engine::Object& parent)> characterVariantTemplate;
    Engine::Ref<Engine::Button> maleButton;
    Engine::Ref<BackgroundSwitcher> maleBackgroundSwitcher;
    // The parent of the male tiles, which are the panels of `maleScroll` in creation order.
    Engine::Ref<Engine::Object> maleVariantsParent;
    Engine::Ref<Engine::SnappingScrollView> maleScroll;
    Engine::Ref<Engine::Object> maleCollection;
    Engine::Ref<Engine::Button> femaleButton;
    Engine::Ref<BackgroundSwitcher> femaleBackgroundSwitcher;
    Engine::Ref<Engine::Object> femaleVariantsParent;
    Engine::Ref<Engine::SnappingScrollView> femaleScroll;
    Engine::Ref<Engine::Object> femaleCollection;

    // Takes the ready model and connects the controls to it; until then they call nothing.
    void Initialize(std::unique_ptr<CharacterSelectionViewModel> model);
    // Replaces both collections' tiles: tile n shows picture n, an empty entry gives a tile without one.
    void Setup(const Sprites& maleCharacterSprites, const Sprites& femaleCharacterSprites);
    // Shows that gender's collection from its first tile and marks its button selected.
    void SetGender(EGender gender);
    // Shows or hides the arrow's picture (and the button on it, if any); the arrow's object stays active.
    void SetPreviousCharacterButtonActive(bool isActive);
    void SetNextCharacterButtonActive(bool isActive);
    void Open();
    void Close();

    const CharacterSelectionViewModel* ViewModel() const { return viewModel.get(); }

protected:
    void OnDestroy() override;

private:
    void ClearChildrenObjectsFromVariants();
    void FillCharacterVariants(const Sprites& characterSprites, Engine::Object& collectionRoot);
    void ActivateCollectionForGender(EGender gender);
    void HandleGenderButtons(EGender gender);
    static void ShowArrow(Engine::Image& arrow, bool shown);

    std::unique_ptr<CharacterSelectionViewModel> viewModel;
    // The handlers Initialize added, removed again when the view goes.
    Engine::UiEvent<>::Id maleClick_ = 0;
    Engine::UiEvent<>::Id femaleClick_ = 0;
    Engine::UiEvent<>::Id continueClick_ = 0;
    Engine::UiEvent<int, int>::Id maleCentred_ = 0;
    Engine::UiEvent<int, int>::Id femaleCentred_ = 0;
};

}  // namespace Game
