#include "engine/ui/ScreenReader.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

bool OnScreen(const UiTree::Node& node) {
    CanvasRect canvas{{0, 0}, Scene::CanvasSize()};
    return !node.placement.Rect().Intersect(node.clip).Intersect(canvas).Empty();
}

// The scrolling list that cuts `node` off, when a player can reach the list itself (nothing covers its
// view): a button scrolled out of the view is still one they can scroll to.
ScrollRect* ScrollingListHiding(RuntimeContext& runtime, const UiTree::Node& node) {
    const CanvasRect rect = node.placement.Rect();
    if (rect.Intersect(node.clip) == rect) {
        return nullptr;
    }
    for (const Object* ancestor = node.object.Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        auto* list = ancestor->GetComponent<ScrollRect>();
        if (list == nullptr || !list->IsActiveAndEnabled()) {
            continue;
        }
        const Vector2 viewCentre = RectPlacement::Of(list->Rect()).Rect().Center();
        return UiRaycaster::IsUnder(UiRaycaster::TopmostAt(runtime, viewCentre), list->GetObject()) ? list
                                                                                                    : nullptr;
    }
    return nullptr;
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
                         caption = label->ReadableText();
                     }
                 });
    return caption.empty() ? object.Name() : caption;
}

struct ShownText {
    std::string text;
    bool describesPicture = false;
};

// A visible label's text without tags, or what a visible picture means; empty when the object shows neither.
ShownText TextOf(const Object& object) {
    if (auto* label = object.GetComponent<Label>();
        label != nullptr && label->enabled && label->color.a > 0) {
        return {label->ReadableText()};
    }
    if (auto* image = object.GetComponent<Image>();
        image != nullptr && image->enabled && image->color.a > 0) {
        return {image->altText, true};
    }
    return {};
}

// On one row: side by side, or laid over each other as a line's name and its right-aligned value are.
bool SameRow(const CanvasRect& previous, const CanvasRect& next) {
    constexpr float tolerance = 1;
    return std::abs(previous.Center().y - next.Center().y) <= tolerance;
}

// A picture over the whole canvas that catches taps, such as a dialog's shade: what lies under it can be
// neither tapped nor read.
bool CoversTheScreen(const UiTree::Node& node) {
    auto* image = node.object.GetComponent<Image>();
    if (image == nullptr || !image->enabled || !image->raycastTarget || image->color.a <= 0) {
        return false;
    }
    CanvasRect canvas{{0, 0}, Scene::CanvasSize()};
    return node.placement.Rect().Intersect(node.clip).Intersect(canvas) == canvas;
}

}  // namespace

bool ScreenReader::Within(const Object& object, const Object* ancestor) {
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ScreenReader::Texts(RuntimeContext& runtime, const Filter& read) {
    // Read what the next frame draws: objects made or changed this frame are laid out first.
    LayoutRebuilder::Rebuild(runtime);
    std::vector<std::string> texts;
    std::optional<CanvasRect> previous;
    const Object* describedGroup = nullptr;  // the parent of the picture read last, while it is the last text
    UiTree::Walk(runtime, [&](const UiTree::Node& node) {
        if (read && !read(node.object)) {
            return;
        }
        if (CoversTheScreen(node)) {
            texts.clear();
            previous.reset();
        }
        ShownText shown = TextOf(node.object);
        if (shown.text.empty() || !OnScreen(node) || UnderButton(node.object)) {
            return;
        }
        CanvasRect rect = node.placement.Rect();
        if (previous && SameRow(*previous, rect)) {
            bool named = describedGroup != nullptr && Within(node.object, describedGroup);
            texts.back() += named ? std::string_view(" ") : rowSeparator;
            texts.back() += shown.text;
        } else {
            texts.push_back(std::move(shown.text));
        }
        previous = rect;
        describedGroup = shown.describesPicture ? node.object.Parent() : nullptr;
    });
    return texts;
}

std::vector<ScreenReader::ShownButton> ScreenReader::Buttons(RuntimeContext& runtime) {
    LayoutRebuilder::Rebuild(runtime);
    std::vector<ShownButton> buttons;
    UiTree::Walk(runtime, [&](const UiTree::Node& node) {
        auto* button = node.object.GetComponent<Button>();
        if (button == nullptr || !button->enabled || !button->interactable) {
            return;
        }
        if (OnScreen(node)) {
            CanvasRect canvas{{0, 0}, Scene::CanvasSize()};
            Vector2 centre = node.placement.Rect().Intersect(node.clip).Intersect(canvas).Center();
            if (Button::At(runtime, centre) == button) {
                buttons.push_back({button, Caption(node.object), centre});
                return;
            }
        }
        if (ScrollRect* list = ScrollingListHiding(runtime, node)) {
            buttons.push_back({button, Caption(node.object), {}, list});
        }
    });
    return buttons;
}

Vector2 ScreenReader::BringIntoView(RuntimeContext& runtime, const ShownButton& button) {
    if (button.scrolledAway == nullptr) {
        return button.centre;
    }
    button.scrolledAway->ScrollIntoView(button.button->Rect());
    for (const ShownButton& shown : Buttons(runtime)) {
        if (shown.button == button.button && shown.scrolledAway == nullptr) {
            return shown.centre;
        }
    }
    return button.centre;
}

}  // namespace Engine
