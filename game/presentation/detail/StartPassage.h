#pragma once

namespace Game::detail {

// True while the scene controller is on the passage "Start", where the stage is set up again even when the
// pictures have not changed (a restart has to show them moving in). False when there is no controller.
bool OnStartPassage();

}  // namespace Game::detail
