#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/core/ChangeWatch.h"
#include "engine/core/Component.h"
#include "engine/ui/FontEngine.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

// Rich text drawn in its object's rectangle, wrapped to the rectangle's width: <b>, <i>, <u>, <s>,
// <color=#RRGGBB[AA]>, <size=N> and <br>, nested. Anything else that looks like a tag is shown as written.
class Label : public Component {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    // The size of the plain text style, which nothing but the font is set for.
    static constexpr float defaultFontSize = 40;

    std::string text;
    float fontSize = defaultFontSize;  // canvas units
    Color color = Color::White();
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;
    // Off: the text is shown as written, tags and all (text that comes from outside the game's markup).
    bool richText = true;
    bool raycastTarget = false;   // text lets taps through to what lies under it unless told otherwise
    FontEngine* fonts = nullptr;  // none: the runtime's

    // The width the text takes with a line per line break, and the height it takes wrapped in the
    // rectangle's current width (unwrapped when `wrap` is off). Canvas units, before scale.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // What a reader of the screen gets: the words without their markup (or as written, without rich text).
    std::string ReadableText() const;

    // The text laid out for the rectangle's current width; kept until the text, size or width change.
    const TextLayout& Layout() const;

    // Whether what its preferred size follows (text, size, rich text, wrapping, font engine, enabled) changed
    // since the last call: layout lays out again only around what changed.
    bool TakeLayoutChange();
    // Whether how it draws its text (colour, alignment) changed since the last call.
    bool TakeDrawChange() { return drawn_.Take({color, horizontalAlignment, verticalAlignment}); }

private:
    struct Drawn {
        Color color;
        HorizontalAlignment horizontal = HorizontalAlignment::Left;
        VerticalAlignment vertical = VerticalAlignment::Top;
        bool operator==(const Drawn&) const = default;
    };
    struct Measured {
        std::string text;
        float fontSize = 0;
        bool richText = true;
        bool wrap = true;
        bool enabled = true;
        FontEngine* fonts = nullptr;
    };
    struct Cache {
        std::string text;
        float fontSize = 0;
        bool richText = true;
        std::optional<float> wrapWidth;
        FontEngine* fonts = nullptr;
        TextLayout layout;
    };
    const TextLayout& LayoutFor(std::optional<float> wrapWidth, std::optional<Cache>& cache) const;
    FontEngine& Fonts() const;

    mutable std::optional<Cache> wrapped_;
    mutable std::optional<Cache> unwrapped_;
    std::optional<Measured> measured_;
    ChangeWatch<Drawn> drawn_;
};

}  // namespace Engine
