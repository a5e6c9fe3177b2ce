#pragma once

#include <functional>

namespace Game::detail {

// Whether the story is on the passage "Start", where the stage is set up again even when the pictures have
// not changed (a restart has to show them moving in).
using StartPassage = std::function<bool()>;

// False when no story has handed the question over.
bool OnStartPassage(const StartPassage& startPassage);

}  // namespace Game::detail
