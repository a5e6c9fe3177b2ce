#include "engine/ui/UiRaycaster.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTree.h"

namespace Engine {

bool UiRaycaster::CatchesTaps(const Object& object) {
    for (const auto& component : object.Components()) {
        if (!component->enabled) {
            continue;
        }
        if (auto* image = dynamic_cast<const Image*>(component.get());
            image != nullptr && image->raycastTarget) {
            return true;
        }
        if (auto* label = dynamic_cast<const Label*>(component.get());
            label != nullptr && label->raycastTarget) {
            return true;
        }
        if (dynamic_cast<const Button*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

Object* UiRaycaster::TopmostAt(RuntimeContext& runtime, Vector2 canvasPoint) {
    Object* topmost = nullptr;
    UiTree::Walk(runtime, [&](const UiTree::Node& node) {
        if (node.clip.Contains(canvasPoint) && node.placement.Rect().Contains(canvasPoint) &&
            CatchesTaps(node.object)) {
            topmost = &node.object;
        }
    });
    return topmost;
}

bool UiRaycaster::IsUnder(const Object* object, const Object& ancestor) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
