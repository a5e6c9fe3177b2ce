#pragma once

#include <string_view>

namespace Game {

enum class BlockKind { If, Else };

// Whether passage resolution takes a block's member `key` into the passage's values when the block applies
// ("text" is appended to the passage's text, every other key replaces the passage's value).
inline bool ResolutionTakesKey(BlockKind kind, std::string_view key) {
    if (key == "links" || key == "info_links") {
        return false;
    }
    return kind == BlockKind::Else || !(key.empty() || key == "conditions" || key == "if" || key == "else");
}

}  // namespace Game
