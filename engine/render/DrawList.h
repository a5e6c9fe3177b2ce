#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace Engine {

// Everything on screen for one frame, back to front.
class DrawList {
public:
    void Clear();
    void Add(const DrawCommand& command);
    const std::vector<DrawCommand>& Commands() const { return commands_; }

    // Starts the list again, keeping what it held to compare with (SameAsBefore).
    void Restart();
    // Whether the list holds what it held before the last Restart: the same frame would be drawn.
    bool SameAsBefore() const;

    // The world and its count of screen changes the list was made at (World::ScreenChanges); none before
    // it is made.
    struct Made {
        const void* world = nullptr;
        std::uint64_t screenChanges = 0;
        bool operator==(const Made&) const = default;
    };
    std::optional<Made> madeAt;

private:
    std::vector<DrawCommand> commands_;
    // The texts of the commands, as hashes taken when they were added: the texts of the list before may be
    // gone by the time it is compared with (a label's new text replaces its old lines).
    std::vector<std::size_t> texts_;
    std::vector<DrawCommand> previous_;
    std::vector<std::size_t> previousTexts_;
};

}  // namespace Engine
