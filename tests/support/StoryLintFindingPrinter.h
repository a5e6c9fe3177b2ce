#pragma once

#include <ostream>

#include "game/story/StoryLintFinding.h"

namespace Game {
// Lets a failing expectation print the findings.
inline void PrintTo(const StoryLintFinding& finding, std::ostream* out) {
    *out << finding.passage << ": " << finding.message;
}
}  // namespace Game
