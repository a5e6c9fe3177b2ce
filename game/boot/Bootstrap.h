#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Image.h"
#include "game/services/Analytics.h"
#include "game/services/FirebaseAdapter.h"
#include "game/story/LevelsData.h"
#include "game/story/NewMainViewController.h"

namespace Game {

// Drives the boot screen: initialises the services and both stores in a fixed order while the loading bar
// advances, hands the saved-data store to the controller, zooms the background and loads the game scene.
class Bootstrap : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> background;
    Engine::Ref<FirebaseAdapter> firebase;
    Engine::Ref<Analytics> analytics;
    Engine::Ref<NewMainViewController> mainViewController;
    Engine::Ref<LevelsData> levelsData;
    Engine::Ref<Engine::Image> fill;

    bool Finished() const { return boot_.IsDone() && !boot_.Failed(); }
    bool Failed() const { return boot_.Failed(); }

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
    void Awake() override;

private:
    Engine::Task<> Boot();
    Engine::Task<> StartGame();
    void AnimateFill(float target);

    Engine::SequenceHandle boot_;
};

}  // namespace Game
