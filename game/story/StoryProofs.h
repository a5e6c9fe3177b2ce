#pragma once

#include <vector>

#include "game/story/StoryGraph.h"
#include "game/story/StoryLintContext.h"
#include "game/story/StoryLintFinding.h"

namespace Game {

// What holds on every path of play from "Start", with the game's own resolution and charging: passages
// that no path reaches, conditional blocks and their choices that no path enables, choices that no reader
// can pay for, passages where a reader may be unable to pay for any choice, endings that need more diamonds
// than a reader who never buys holds, and conditions on values that nothing sets. A story without "Start"
// gets none of these.
std::vector<StoryLintFinding> ProveStory(const StoryGraph& graph, const StoryLintContext& context);

}  // namespace Game
