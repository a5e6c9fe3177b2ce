/*
 * Fills the panel in two steps: the texts directly, the picture from a completion callback.
 */
#include "game/choices/ScreenplayPanel.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/RuntimeContext.h"

namespace Game {

void ScreenplayPanel::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("image", image);
    required.Require("description", description);
    required.Require("location", location);
    required.Require("price", price);
}

void ScreenplayPanel::SetPanel(const std::string& imageKey, std::string descriptionText,
                               std::string locationText, std::string priceText) {
    // The callback captures this reference instead of the panel, so it uses no member of the panel
    // when it runs. An image that is gone by then gives a null Get() and is skipped.
    Engine::Ref<Engine::Image> target = image;
    Context().Assets().LoadPicture(imageKey).OnCompleted([target](const auto& loaded) {
        if (Engine::Image* shown = target.Get(); shown != nullptr && loaded) {
            shown->sprite = loaded.Value();
        }
    });
    description->text = std::move(descriptionText);
    location->text = std::move(locationText);
    price->text = std::move(priceText);
}

}  // namespace Game
