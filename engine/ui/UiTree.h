#pragma once

#include <functional>

#include "engine/ui/CanvasRect.h"
#include "engine/ui/RectPlacement.h"

namespace Engine {

class Object;
class RuntimeContext;

// The objects on screen, back to front: the loaded scenes in load order, then the survivors of scene changes,
// each tree parents first. Inactive objects (and everything under them) and objects on their way out are left
// out.
class UiTree {
public:
    struct Node {
        Object& object;
        const RectPlacement& placement;
        const CanvasRect& clip;  // the area left visible by the masks above the object
    };
    using Visitor = std::function<void(const Node&)>;

    static void Walk(RuntimeContext& runtime, const Visitor& visit);
    static void Walk(Object& root, const RectPlacement& parent, const CanvasRect& clip, const Visitor& visit);
    // The whole canvas, as a clip that clips nothing on it.
    static CanvasRect Unclipped();
};

}  // namespace Engine
