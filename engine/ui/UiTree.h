#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/ui/CanvasRect.h"
#include "engine/ui/RectMask.h"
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
    // The same walks for a visitor called in line, for the walks of every frame.
    template <class OnNode>
    static void Visit(RuntimeContext& runtime, OnNode&& visit);
    template <class OnNode>
    static void Visit(Object& object, const RectPlacement& parent, const CanvasRect& clip, OnNode& visit);
    // The whole canvas, as a clip that clips nothing on it.
    static CanvasRect Unclipped();
};

template <class OnNode>
void UiTree::Visit(RuntimeContext& runtime, OnNode&& visit) {
    const RectPlacement canvas = RectPlacement::Canvas();
    const CanvasRect unclipped = Unclipped();
    auto scene = [&](Scene& walked) {
        for (std::size_t i = 0; i < walked.RootCount(); ++i) {
            Visit(walked.Root(i), canvas, unclipped, visit);
        }
    };
    for (Scene* loaded : runtime.LoadedScenes()) {
        scene(*loaded);
    }
    scene(runtime.Survivors());
}

template <class OnNode>
void UiTree::Visit(Object& object, const RectPlacement& parent, const CanvasRect& clip, OnNode& visit) {
    if (!object.ActiveSelf() || object.IsPendingDestroy()) {
        return;
    }
    const RectPlacement placement = RectPlacement::Child(parent, object.Rect());
    visit(Node{object, placement, clip});
    CanvasRect childClip = clip;
    if (auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->enabled) {
        childClip = clip.Intersect(placement.Rect());
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), placement, childClip, visit);
    }
}

}  // namespace Engine
