#pragma once

#include <memory>
#include <string>

#include "engine/assets/Picture.h"
#include "engine/base/Color.h"
#include "engine/core/ChangeWatch.h"
#include "engine/core/Component.h"

namespace Engine {

// A picture (or a plain colour when it has none) drawn in its object's rectangle, tinted by `color`. A filled
// image shows only the part from the left edge up to `fillAmount` of its width: a loading bar.
class Image : public Component {
public:
    enum class Type { Simple, Filled };

    std::shared_ptr<const Picture> sprite;
    Color color = Color::White();
    Type type = Type::Simple;
    float fillAmount = 1;         // 0 to 1, for Type::Filled
    bool preserveAspect = false;  // fit the picture inside the rectangle without stretching it
    bool raycastTarget = true;    // catches taps, so what lies under it does not get them
    std::string altText;          // what the picture means, for reading the screen as text; empty: nothing

    // Whether what it draws (picture, colour, fill, enabled) changed since the last call.
    bool TakeDrawChange() {
        return drawn_.Take({sprite.get(), color, type, fillAmount, preserveAspect, enabled});
    }

private:
    struct Drawn {
        const Picture* sprite = nullptr;
        Color color;
        Type type = Type::Simple;
        float fillAmount = 1;
        bool preserveAspect = false;
        bool enabled = true;
        bool operator==(const Drawn&) const = default;
    };
    ChangeWatch<Drawn> drawn_;
};

}  // namespace Engine
