#include "engine/ui/ScreenReader.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

bool OnScreen(const UiTree::Node& node) {
    CanvasRect canvas{{0, 0}, Scene::CanvasSize()};
    return !node.placement.Rect().Intersect(node.clip).Intersect(canvas).Empty();
}

bool UnderButton(const Object& object) {
    for (const Object* ancestor = &object; ancestor != nullptr; ancestor = ancestor->Parent()) {
        if (auto* button = ancestor->GetComponent<Button>(); button != nullptr && button->enabled) {
            return true;
        }
    }
    return false;
}

std::string Caption(Object& object) {
    std::string caption;
    UiTree::Walk(object, RectPlacement::Of(object.Rect()), UiTree::Unclipped(),
                 [&](const UiTree::Node& node) {
                     auto* label = node.object.GetComponent<Label>();
                     if (caption.empty() && label != nullptr && label->enabled) {
                         caption = StripTags(label->text);
                     }
                 });
    return caption.empty() ? object.Name() : caption;
}

// Labels side by side, such as a row of values, read as one line.
constexpr std::string_view rowSeparator = "   ";

// A visible label's text without tags, or what a visible picture means; empty when the object shows neither.
std::string ShownText(const Object& object) {
    if (auto* label = object.GetComponent<Label>();
        label != nullptr && label->enabled && label->color.a > 0) {
        return StripTags(label->text);
    }
    if (auto* image = object.GetComponent<Image>();
        image != nullptr && image->enabled && image->color.a > 0) {
        return image->altText;
    }
    return {};
}

bool SameRowToTheRight(const CanvasRect& left, const CanvasRect& right) {
    constexpr float tolerance = 1;
    return std::abs(left.Center().y - right.Center().y) <= tolerance && right.min.x >= left.max.x - tolerance;
}

}  // namespace

std::vector<std::string> ScreenReader::Texts(RuntimeContext& runtime) {
    // Read what the next frame draws: objects made or changed this frame are laid out first.
    LayoutRebuilder::Rebuild(runtime);
    std::vector<std::string> texts;
    std::optional<CanvasRect> previous;
    UiTree::Walk(runtime, [&](const UiTree::Node& node) {
        std::string text = ShownText(node.object);
        if (text.empty() || !OnScreen(node) || UnderButton(node.object)) {
            return;
        }
        CanvasRect rect = node.placement.Rect();
        if (previous && SameRowToTheRight(*previous, rect)) {
            texts.back() += rowSeparator;
            texts.back() += text;
        } else {
            texts.push_back(std::move(text));
        }
        previous = rect;
    });
    return texts;
}

std::vector<ScreenReader::ShownButton> ScreenReader::Buttons(RuntimeContext& runtime) {
    LayoutRebuilder::Rebuild(runtime);
    std::vector<ShownButton> buttons;
    UiTree::Walk(runtime, [&](const UiTree::Node& node) {
        auto* button = node.object.GetComponent<Button>();
        if (button == nullptr || !button->enabled || !button->interactable || !OnScreen(node)) {
            return;
        }
        CanvasRect canvas{{0, 0}, Scene::CanvasSize()};
        Vector2 centre = node.placement.Rect().Intersect(node.clip).Intersect(canvas).Center();
        if (Button::At(runtime, centre) == button) {
            buttons.push_back({button, Caption(node.object), centre});
        }
    });
    return buttons;
}

}  // namespace Engine
