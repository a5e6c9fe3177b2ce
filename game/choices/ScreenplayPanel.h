#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Game {

// A panel that shows one place: its picture, a description, where it is and what it costs.
class ScreenplayPanel : public Engine::Component {
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Label> description;
    Engine::Ref<Engine::Label> location;
    Engine::Ref<Engine::Label> price;

    // The texts change at once; the picture arrives when the catalogue has it (a failed load keeps the old).
    void SetPanel(const std::string& imageKey, std::string descriptionText, std::string locationText,
                  std::string priceText);

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
};

}  // namespace Game
