#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Game {

// Helpers the scene builders share.

// A full-canvas (or full-parent) object.
Engine::Object& CreateStretched(Engine::Object& parent, std::string name);
Engine::Object& CreateStretchedRoot(Engine::Scene& scene, std::string name);

// A fixed-size object: `anchor` is the point of the parent it hangs from, `pivot` its own point that sits
// there, `position` the offset between the two.
struct Placement {
    Engine::Vector2 anchor{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 position{0, 0};
    Engine::Vector2 size{100, 100};
};
Engine::Object& CreatePlaced(Engine::Object& parent, std::string name, const Placement& placement);

// An image whose picture arrives from the catalogue once loaded; until then it draws its colour.
Engine::Image& AddPicture(Engine::Object& object, const std::string& pictureKey);

struct TextStyle {
    float fontSize = 40;
    Engine::Color color = Engine::Color::White();
    Engine::Label::HorizontalAlignment horizontal = Engine::Label::HorizontalAlignment::Left;
    Engine::Label::VerticalAlignment vertical = Engine::Label::VerticalAlignment::Top;
    bool wrap = true;
};
Engine::Label& AddText(Engine::Object& object, const TextStyle& style, std::string text = {});

// A button drawn with `pictureKey`, its caption (if any) centred on it; a tap calls `onClick`.
Engine::Button& CreateButton(Engine::Object& parent, std::string name, const Placement& placement,
                             const std::string& pictureKey, const std::string& caption, float fontSize,
                             std::function<void()> onClick);

}  // namespace Game
