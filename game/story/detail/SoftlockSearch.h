#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "game/story/ReachableStates.h"
#include "game/story/detail/PlayStep.h"

namespace Game::detail {

// Plays of one play-through (one text per key, one amount of each currency) that arrive at a passage of
// `suspects` unable to pay for any of its choices, by passage. Depth first, the costliest move first, as a
// reader who spends everything; plays that differ only in keys that nothing later tests are one play here.
// The search is bounded, so a softlock it does not get to stays unreported.
std::unordered_map<std::size_t, ReachableStates::Stuck> FindSoftlocks(PlayStep& step,
                                                                      const std::vector<char>& suspects);

}  // namespace Game::detail
