/*
 * Hit testing is one full walk of the tree in drawing order. Each node that catches taps and holds
 * the point in both its clip and its own rectangle replaces the match before it, so what remains
 * at the end is the front-most.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTree.h"

namespace Engine {

bool UiRaycaster::CatchesTaps(const Object& object) {
    const auto* image = object.GetComponent<Image>();
    const auto* label = object.GetComponent<Label>();
    const auto* button = object.GetComponent<Button>();
    // A button needs no raycast flag: while enabled it catches taps even if the image beside it
    // does not.
    return (image != nullptr && image->enabled && image->raycastTarget) ||
           (label != nullptr && label->enabled && label->raycastTarget) ||
           (button != nullptr && button->enabled);
}

Object* UiRaycaster::TopmostAt(RuntimeContext& runtime, Vector2 canvasPoint) {
    Object* topmost = nullptr;
    UiTree::Visit(runtime, [&](const UiTree::Node& node) {
        if (node.clip.Contains(canvasPoint) && node.placement.Rect().Contains(canvasPoint) &&
            CatchesTaps(node.object)) {
            // The walk goes on after a match, because a later node is drawn over this one.
            topmost = &node.object;
        }
    });
    return topmost;
}

bool UiRaycaster::IsUnder(const Object* object, const Object& ancestor) {
    // The climb starts at the object itself, and a null object gives false.
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
