#include "game/story/NewMainViewController.h"

#include "game/persistence/Statistics.h"

namespace Game {

NewMainViewController::NewMainViewController() = default;
NewMainViewController::~NewMainViewController() = default;

void NewMainViewController::Awake() { ClaimInstance(*this, true); }

void NewMainViewController::OnApplicationPause(bool paused) {
    if (paused) {
        SaveProgress();
    }
}

void NewMainViewController::OnApplicationQuit() { SaveProgress(); }

void NewMainViewController::SaveProgress() {
    if (statistics) {
        statistics->Save();
    }
    if (saveLoader) {
        (void)saveLoader->Save();  // a failed save is logged by the loader and keeps the previous file
    }
}

}  // namespace Game
