#pragma once

#include <memory>
#include <utility>

#include "engine/assets/Picture.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Game {

// One tile of the character selection: the picture of one selectable character.
class CharacterVariant : public Engine::Component {
public:
    Engine::Ref<Engine::Image> image;

    // A tile without a picture draws nothing, rather than its image's plain colour.
    void Setup(std::shared_ptr<const Engine::Picture> sprite) {
        image->enabled = sprite != nullptr;
        image->sprite = std::move(sprite);
    }
};

}  // namespace Game
