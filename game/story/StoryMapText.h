#pragma once

#include <string>

#include "game/story/StoryGraph.h"

namespace Game {

// The story graph as a picture for authors: a box per passage (endings marked, the passages no choice
// reaches set apart), an arrow per choice, dashed when a conditional block holds it, with what entering its
// target charges or pays. Choices of passages the story lacks are the lint's to report and are left out.
class StoryMapText {
public:
    // Graphviz's DOT language, for authors who lay it out with their own tools.
    static std::string Dot(const StoryGraph& graph);
    // A picture laid out by StoryMapLayout; the choices' labels are the arrows' titles.
    static std::string Svg(const StoryGraph& graph);
    // "-$50K, +2 diamonds": the target's own charges as the heads-up display writes money; empty when none.
    static std::string Cost(const StoryGraph::Passage& target);
};

}  // namespace Game
