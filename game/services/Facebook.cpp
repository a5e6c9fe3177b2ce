/*
 * Brings up the social SDK when the component awakes and turns on its activation and event
 * recording. An SDK that is already initialised is activated at once; otherwise Initialize
 * receives two callbacks, one leading to the same activation, the other stopping and restarting
 * game time.
 */
#include "game/services/Facebook.h"

#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeContext.h"
#include "engine/services/SocialSdk.h"

namespace Game {

void Facebook::Awake() {
    Engine::SocialSdk& sdk = Context().Social();
    if (sdk.IsInitialized()) {
        ActivateApp();
        return;
    }
    // The SDK may call back after this component is gone; a reference that empties with it tells.
    Engine::Ref<Facebook> self(this);
    sdk.Initialize(
        [self] {
            if (self) {
                self->InitCallback();
            }
        },
        [self](bool isGameShown) {
            if (self) {
                self->OnHideUnity(isGameShown);
            }
        });
}

void Facebook::Start() {
    ClaimInstance(*this, true);
}

void Facebook::InitCallback() {
    // The callback carries no result, so success is read back from the SDK.
    if (!Context().Social().IsInitialized()) {
        Engine::Log::Info("Failed to initialise the social SDK");
        return;
    }
    ActivateApp();
}

void Facebook::OnHideUnity(bool isGameShown) {
    Context().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void Facebook::ActivateApp() {
    Engine::SocialSdk& sdk = Context().Social();
    sdk.ActivateApp();
    sdk.SetAutoLogAppEventsEnabled(true);
}

}  // namespace Game
