#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {
namespace {

bool Shown(const Object& object) {
    return object.ActiveSelf() && !object.IsPendingDestroy();
}

Vector2 ParentSizeOf(const Object& object) {
    return object.Parent() != nullptr ? object.Parent()->Rect().Size() : Scene::CanvasSize();
}

Vector2 SizeIn(const RectTransform& rect, Vector2 parentSize) {
    return {parentSize.x * (rect.anchorMax.x - rect.anchorMin.x) + rect.sizeDelta.x,
            parentSize.y * (rect.anchorMax.y - rect.anchorMin.y) + rect.sizeDelta.y};
}

RectTransform::LayoutStamp StampOf(const Object& object, Vector2 parentSize) {
    const RectTransform& rect = object.Rect();
    return {rect.anchorMin, rect.anchorMax, rect.pivot,          rect.anchoredPosition,
            rect.sizeDelta, parentSize,     object.ChildCount(), Shown(object)};
}

// Whether what layout reads of the object's own components changed. Each is asked every time, so that
// each keeps its record of what it was last seen as.
bool ComponentsChanged(Object& object) {
    bool changed = false;
    if (auto* label = object.GetComponent<Label>()) {
        changed = label->TakeLayoutChange() || changed;
    }
    if (auto* group = object.GetComponent<LayoutGroup>()) {
        changed = group->TakeLayoutChange() || changed;
    }
    if (auto* fitter = object.GetComponent<ContentSizeFitter>()) {
        changed = fitter->TakeLayoutChange() || changed;
    }
    return changed;
}

// Marks what this pass lays out: every object that reads differently from when it was last laid out, what
// lies under it (sizes follow their parents') and what lies above it (groups and fitters size from their
// content). Returns whether the object is marked.
bool MarkChanges(Object& object, Vector2 parentSize, bool parentChanged) {
    RectTransform::LayoutRecord& record = object.Rect().layout;
    const bool componentsChanged = Shown(object) && ComponentsChanged(object);
    bool due =
        parentChanged || componentsChanged || !record.stamped || record.stamp != StampOf(object, parentSize);
    if (Shown(object)) {
        const Vector2 size = SizeIn(object.Rect(), parentSize);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            due = MarkChanges(object.Child(i), size, due) || due;
        }
    }
    record.due = due;
    return due;
}

void FitSizes(Object& object) {
    if (!object.Rect().layout.due || !Shown(object)) {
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
    if (!object.Rect().layout.due || !Shown(object)) {
        return;
    }
    if (auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && group->enabled) {
        group->Arrange();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ArrangeGroups(object.Child(i));
    }
}

// Records what the marked objects read now that they are laid out.
void Stamp(Object& object, Vector2 parentSize) {
    RectTransform::LayoutRecord& record = object.Rect().layout;
    if (!record.due) {
        return;
    }
    record.due = false;
    record.stamp = StampOf(object, parentSize);
    record.stamped = true;
    if (Shown(object)) {
        const Vector2 size = SizeIn(object.Rect(), parentSize);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Stamp(object.Child(i), size);
        }
    }
}

void RebuildScene(Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        LayoutRebuilder::Rebuild(scene.Root(i));
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(Object& root) {
    const Vector2 parentSize = ParentSizeOf(root);
    if (!MarkChanges(root, parentSize, false)) {
        return;
    }
    FitSizes(root);
    ArrangeGroups(root);
    Stamp(root, ParentSizeOf(root));
}

void LayoutRebuilder::Rebuild(RuntimeContext& runtime) {
    for (Scene* scene : runtime.LoadedScenes()) {
        RebuildScene(*scene);
    }
    RebuildScene(runtime.Survivors());
}

void LayoutRebuilder::RebuildOutermost(Object& object) {
    // The outermost group or fitter brings its whole tree up to date; those inside it are done by that pass.
    for (const Object* ancestor = object.Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        auto* group = ancestor->GetComponent<LayoutGroup>();
        auto* fitter = ancestor->GetComponent<ContentSizeFitter>();
        if ((group != nullptr && group->IsActiveAndEnabled()) ||
            (fitter != nullptr && fitter->IsActiveAndEnabled())) {
            return;
        }
    }
    Rebuild(object);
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
