#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine {

// Rich text drawn in its object's rectangle (tags: b, i, u, s, color, size, br), wrapped to the
// rectangle's width.
class Label : public Component {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    std::string text;
    float fontSize = 40;  // canvas units
    Color color = Color::White();
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;
};

}  // namespace Engine
