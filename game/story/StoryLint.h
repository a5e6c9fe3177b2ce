#pragma once

#include <vector>

#include "game/story/ParsedStory.h"
#include "game/story/StoryLintContext.h"
#include "game/story/StoryLintFinding.h"

namespace Game {

// Checks every passage, in document order: choices leading to passages the story lacks, info links to info
// passages the info document lacks (or with no info document at all), passages without choices that are
// not endings, picture keys without a picture, placeholders without a value or malformed, and whole-number
// keys that are not whole numbers; then what the proofs over every path of play find (StoryProofs.h). An
// empty result means the story is clean.
std::vector<StoryLintFinding> LintStory(const ParsedStory& story, const StoryLintContext& context);

}  // namespace Game
