#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/LevelChanger.h"

namespace Game::ViewModel {

// The model layer's view-model. It holds the level changer and does nothing yet when it starts.
class Mediator : public Engine::Component {
public:
    Engine::Ref<Model::LevelChanger> levelChanger;  // set when the scene is built
};

}  // namespace Game::ViewModel
