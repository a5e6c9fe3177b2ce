#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "game/story/ParsedStory.h"
#include "game/story/StoryLintFinding.h"

namespace Game {

// Checks the info passages a preview would show: each must assign something, assign a key only once, and
// name a picture of the catalogue under "Image".
std::vector<StoryLintFinding> LintInfoDocument(const ParsedStory& info,
                                               const std::function<bool(std::string_view)>& hasPicture);

}  // namespace Game
