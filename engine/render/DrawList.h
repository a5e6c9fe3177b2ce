#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace Engine {

// Everything on screen for one frame, back to front.
class DrawList {
public:
    void Clear() { commands_.clear(); }
    void Add(const DrawCommand& command) { commands_.push_back(command); }
    const std::vector<DrawCommand>& Commands() const { return commands_; }

    // Starts the list again, keeping what it held to compare with (SameAsBefore).
    void Restart() {
        previous_.swap(commands_);
        commands_.clear();
    }
    // Whether the list holds what it held before the last Restart: the same frame would be drawn.
    bool SameAsBefore() const { return commands_ == previous_; }

    // The count of screen changes the list was made at (World::ScreenChanges); none before it is made.
    std::optional<std::uint64_t> madeAt;

private:
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> previous_;
};

}  // namespace Engine
