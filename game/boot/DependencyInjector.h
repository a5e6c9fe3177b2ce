#pragma once

#include "engine/core/Component.h"
#include "game/story/GameSceneViews.h"

namespace Game {

// Joins the game scene to the controller that survives from the boot scene: hands it the scene's views,
// then starts play through the controller's Init and the mediator's Init, in that order.
class DependencyInjector : public Engine::Component {
public:
    // Set by the scene builder; every one is required.
    GameSceneViews views;

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
    void Awake() override;
};

}  // namespace Game
