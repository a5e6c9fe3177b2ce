#pragma once

#include <string>

namespace Game {

// One fault of a story document, in the passage that has it.
struct StoryLintFinding {
    std::string passage;
    std::string message;

    bool operator==(const StoryLintFinding&) const = default;
};

}  // namespace Game
