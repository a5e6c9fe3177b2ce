#include "engine/ui/UiTree.h"

namespace Engine {

CanvasRect UiTree::Unclipped() {
    // Far beyond the canvas, so scaled-up content that spills over the edges is still drawn where it lands.
    return {{-1e9f, -1e9f}, {1e9f, 1e9f}};
}

void UiTree::Walk(RuntimeContext& runtime, const Visitor& visit) {
    Visit(runtime, visit);
}

void UiTree::Walk(Object& object, const RectPlacement& parent, const CanvasRect& clip, const Visitor& visit) {
    Visit(object, parent, clip, visit);
}

}  // namespace Engine
