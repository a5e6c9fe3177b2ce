#include "game/choices/CellPricing.h"
#include "game/choices/RefusalNotice.h"
#include "game/choices/SceneActions.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"

namespace Game::GameSceneParts {

RefusalNotice& BuildRefusalNotice(Engine::Object& layer, SceneActions& choices) {
    constexpr Engine::Vector2 size{1000, 104};
    constexpr float textSize = 34;
    // Anchored at the layer's bottom-left corner, so that its position is a point of the canvas; each refusal
    // places it over the button that was tapped.
    Engine::Object& object =
        CreatePlaced(layer, "RefusalNotice", {.anchor = {0, 0}, .pivot = {0.5f, 0}, .size = size});
    auto& notice = object.AddComponent<RefusalNotice>();
    // The plate first, so that it is drawn behind the words; neither keeps a tap from the buttons below.
    notice.backdrop = &AddPicture(object, "ui_chip");
    notice.backdrop->raycastTarget = false;
    notice.label = &AddText(object, {.fontSize = textSize,
                                     .color = Style::cream,
                                     .horizontal = Engine::Label::HorizontalAlignment::Center,
                                     .vertical = Engine::Label::VerticalAlignment::Middle});
    object.SetActive(false);
    CellPricing::Of(choices.GetObject()).notice = &notice;
    return notice;
}

}  // namespace Game::GameSceneParts
