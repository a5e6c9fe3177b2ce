#include "engine/ui/UiTree.h"

#include "engine/core/RuntimeContext.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

void WalkScene(Scene& scene, const UiTree::Visitor& visit) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        UiTree::Walk(scene.Root(i), RectPlacement::Canvas(), UiTree::Unclipped(), visit);
    }
}

}  // namespace

CanvasRect UiTree::Unclipped() {
    // Far beyond the canvas, so scaled-up content that spills over the edges is still drawn where it lands.
    return {{-1e9f, -1e9f}, {1e9f, 1e9f}};
}

void UiTree::Walk(RuntimeContext& runtime, const Visitor& visit) {
    for (Scene* scene : runtime.LoadedScenes()) {
        WalkScene(*scene, visit);
    }
    WalkScene(runtime.Survivors(), visit);
}

void UiTree::Walk(Object& object, const RectPlacement& parent, const CanvasRect& clip, const Visitor& visit) {
    if (!object.ActiveSelf() || object.IsPendingDestroy()) {
        return;
    }
    RectPlacement placement = RectPlacement::Child(parent, object.Rect());
    visit({object, placement, clip});
    CanvasRect childClip = clip;
    if (auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->enabled) {
        childClip = clip.Intersect(placement.Rect());
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(object.Child(i), placement, childClip, visit);
    }
}

}  // namespace Engine
