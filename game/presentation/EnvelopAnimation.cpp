#include "game/presentation/EnvelopAnimation.h"

#include "engine/sequence/WaitForSeconds.h"
#include "game/presentation/Envelop.h"

namespace Game {

void EnvelopAnimation::Play() {
    Envelop* envelop = Envelop::instance.Get();
    if (envelop == nullptr) {
        return;
    }
    envelop->Open(paidMoney ? paidMoney() : 0);
    if (LottieAnimationController* alive = burst.Get()) {
        alive->Play();
    }
    // A second envelope before the first closed by itself gets its own full time.
    closing_.Stop();
    closing_ = StartCoroutine(CloseLater());
}

Engine::Task<> EnvelopAnimation::CloseLater() {
    co_await Engine::WaitForSeconds{closeAfterSeconds};
    if (Envelop* envelop = Envelop::instance.Get()) {
        envelop->Close();
    }
}

}  // namespace Game
