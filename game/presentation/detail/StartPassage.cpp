#include "game/presentation/detail/StartPassage.h"

#include "game/story/NewMainViewController.h"

namespace Game::detail {

bool OnStartPassage() {
    const NewMainViewController* controller = NewMainViewController::instance.Get();
    return controller != nullptr && controller->currentLevel == "Start";
}

}  // namespace Game::detail
