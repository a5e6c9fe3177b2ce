#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {
namespace {

void FitSizes(Object& object) {
    if (!object.ActiveSelf() || object.IsPendingDestroy()) {
        return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        FitSizes(object.Child(i));
    }
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->enabled) {
        fitter->Apply();
    }
}

void ArrangeGroups(Object& object) {
    if (!object.ActiveSelf() || object.IsPendingDestroy()) {
        return;
    }
    if (auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && group->enabled) {
        group->Arrange();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ArrangeGroups(object.Child(i));
    }
}

void RebuildScene(Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        LayoutRebuilder::Rebuild(scene.Root(i));
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(Object& root) {
    FitSizes(root);
    ArrangeGroups(root);
}

void LayoutRebuilder::Rebuild(RuntimeContext& runtime) {
    for (Scene* scene : runtime.LoadedScenes()) {
        RebuildScene(*scene);
    }
    RebuildScene(runtime.Survivors());
}

Vector2 LayoutRebuilder::PreferredSize(Object& object) {
    if (auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && group->enabled) {
        return group->PreferredSize();
    }
    if (auto* label = object.GetComponent<Label>(); label != nullptr && label->enabled) {
        return {label->PreferredWidth(), label->PreferredHeight()};
    }
    return object.Rect().Size();
}

}  // namespace Engine
