#pragma once

#include <optional>

#include "engine/base/Color.h"

namespace Engine {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::optional<Color> color{};  // none: the label's own colour
    std::optional<float> size{};   // in the label's font units; none: the label's own size
    bool operator==(const TextStyle&) const = default;
};

}  // namespace Engine
