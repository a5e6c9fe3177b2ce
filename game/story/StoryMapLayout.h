#pragma once

#include <cstddef>
#include <vector>

#include "game/story/StoryGraph.h"

namespace Game {

// Where a drawing of the story graph puts each passage: in columns by the fewest choices from "Start" (the
// passages no choice reaches in a last column), each column ordered to cross few choices with the next.
// Units are SVG pixels.
class StoryMapLayout {
public:
    struct Box {
        double x = 0;
        double y = 0;
        double width = 0;
        std::size_t column = 0;
        bool reached = false;
    };
    static constexpr double boxHeight = 26;

    explicit StoryMapLayout(const StoryGraph& graph);

    // By passage, in the graph's order.
    const std::vector<Box>& Boxes() const { return boxes_; }
    double Width() const { return width_; }
    double Height() const { return height_; }

private:
    void Order(const StoryGraph& graph, std::vector<std::vector<std::size_t>>& columns) const;

    std::vector<Box> boxes_;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace Game
