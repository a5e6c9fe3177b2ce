/*
 * Keeps one frame's commands beside a hash of each command's text, and the previous frame's pair
 * to compare with. Restart must come before the new frame's Add calls, because it moves the
 * current pair into the previous one.
 */
#include "engine/render/DrawList.h"

#include <functional>
#include <string_view>

namespace Engine {
namespace {

// The command with its text left out, which is compared by its hash.
DrawCommand WithoutText(DrawCommand command) {
    command.text = {};
    return command;
}

}  // namespace

void DrawList::Clear() {
    commands_.clear();
    texts_.clear();
}

void DrawList::Add(const DrawCommand& command) {
    commands_.push_back(command);
    texts_.push_back(std::hash<std::string_view>{}(command.text));
}

void DrawList::Restart() {
    previous_.swap(commands_);
    previousTexts_.swap(texts_);
    Clear();
}

bool DrawList::SameAsBefore() const {
    // Equal sizes let the loop index both lists with one counter.
    if (commands_.size() != previous_.size() || texts_ != previousTexts_) {
        return false;
    }
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (WithoutText(commands_[i]) != WithoutText(previous_[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
