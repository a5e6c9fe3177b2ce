#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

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

// The components of an object that layout looks at, found once per set of components.
struct Parts {
    Label* label = nullptr;
    Image* image = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    RectMask* mask = nullptr;
};

enum Part : std::size_t { LabelPart, ImagePart, GroupPart, FitterPart, MaskPart };

template <class T>
T* Found(Component* part) {
    return static_cast<T*>(part);
}

Parts PartsOf(Object& object) {
    RectTransform::LayoutRecord& record = object.Rect().layout;
    if (record.componentsSeen != object.Components().size()) {
        record.componentsSeen = object.Components().size();
        record.parts = {object.GetComponent<Label>(), object.GetComponent<Image>(),
                        object.GetComponent<LayoutGroup>(), object.GetComponent<ContentSizeFitter>(),
                        object.GetComponent<RectMask>()};
    }
    return {Found<Label>(record.parts[LabelPart]), Found<Image>(record.parts[ImagePart]),
            Found<LayoutGroup>(record.parts[GroupPart]), Found<ContentSizeFitter>(record.parts[FitterPart]),
            Found<RectMask>(record.parts[MaskPart])};
}

RectTransform::LayoutStamp StampOf(const Object& object, const Parts& parts, Vector2 parentSize) {
    const RectTransform& rect = object.Rect();
    return {.anchorMin = rect.anchorMin,
            .anchorMax = rect.anchorMax,
            .pivot = rect.pivot,
            .anchoredPosition = rect.anchoredPosition,
            .sizeDelta = rect.sizeDelta,
            .localScale = rect.localScale,
            .parentSize = parentSize,
            .children = static_cast<std::uint32_t>(object.ChildCount()),
            .shown = Shown(object),
            .clips = parts.mask != nullptr && parts.mask->enabled};
}

// What one look over a tree found.
struct Look {
    // Off for the looks of a frame's Update, which only lay out: the drawing is looked at before it is drawn.
    bool atDrawing = true;
    bool drawingChanged = false;  // an image or a label draws differently, though its layout holds
};

// Whether what layout reads of the object's own components changed; notes in `look` what only changes
// their drawing. Each is asked every time, so that each keeps its record of what it was last seen as.
bool ComponentsChanged(const Parts& parts, Look& look) {
    bool changed = false;
    if (parts.label != nullptr) {
        changed = parts.label->TakeLayoutChange() || changed;
        look.drawingChanged = (look.atDrawing && parts.label->TakeDrawChange()) || look.drawingChanged;
    }
    if (parts.group != nullptr) {
        changed = parts.group->TakeLayoutChange() || changed;
    }
    if (parts.fitter != nullptr) {
        changed = parts.fitter->TakeLayoutChange() || changed;
    }
    if (parts.image != nullptr && look.atDrawing) {
        look.drawingChanged = parts.image->TakeDrawChange() || look.drawingChanged;
    }
    return changed;
}

// Marks what this pass lays out: every object that reads differently from when it was last laid out, what
// lies under it (sizes follow their parents') and what lies above it (groups and fitters size from their
// content). Returns whether the object is marked.
bool MarkChanges(Object& object, Vector2 parentSize, bool parentChanged, Look& look) {
    RectTransform::LayoutRecord& record = object.Rect().layout;
    const bool shown = Shown(object);
    const Parts parts = PartsOf(object);
    const bool componentsChanged = shown && ComponentsChanged(parts, look);
    bool due = parentChanged || componentsChanged || !record.stamped ||
               record.stamp != StampOf(object, parts, parentSize);
    if (shown) {
        const Vector2 size = SizeIn(object.Rect(), parentSize);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            due = MarkChanges(object.Child(i), size, due, look) || due;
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
    record.stamp = StampOf(object, PartsOf(object), parentSize);
    record.stamped = true;
    if (Shown(object)) {
        const Vector2 size = SizeIn(object.Rect(), parentSize);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Stamp(object.Child(i), size);
        }
    }
}

void RebuildTree(Object& root, Look look) {
    const bool due = MarkChanges(root, ParentSizeOf(root), false, look);
    if (due || look.drawingChanged) {
        root.Context().GetWorld().CountScreenChange();
    }
    if (!due) {
        return;
    }
    FitSizes(root);
    ArrangeGroups(root);
    Stamp(root, ParentSizeOf(root));
}

void RebuildScene(Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        LayoutRebuilder::Rebuild(scene.Root(i));
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(Object& root) {
    RebuildTree(root, {});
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
    RebuildTree(object, {.atDrawing = false});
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
