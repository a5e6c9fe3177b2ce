#pragma once

#include <vector>

#include "engine/render/DrawCommand.h"

namespace Engine {

// Everything on screen for one frame, back to front.
class DrawList {
public:
    void Clear() { commands_.clear(); }
    void Add(const DrawCommand& command) { commands_.push_back(command); }
    const std::vector<DrawCommand>& Commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace Engine
