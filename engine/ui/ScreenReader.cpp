#include "engine/ui/ScreenReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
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

// An object on the screen as one walk of the tree saw it.
struct Seen {
    Object* object;
    CanvasRect rect;
    CanvasRect clip;           // the area left visible by the masks above it
    Button* button;            // its button, enabled or not; null when it has none
    std::size_t end = 0;       // one past the last object under it, in the snapshot's objects
    bool underButton = false;  // it or an object above it is an enabled button: it is part of a caption
};

// Every object on the screen in drawing order, laid out as the next frame draws it: one walk of the tree,
// so that hit tests and captions look up what it saw instead of walking the tree again.
class Snapshot {
public:
    // `laidOut`: the caller has laid the screen out already.
    explicit Snapshot(RuntimeContext& runtime, bool laidOut = false) : canvas_{{0, 0}, Scene::CanvasSize()} {
        // Read what the next frame draws: objects made or changed this frame are laid out first.
        if (!laidOut) {
            LayoutRebuilder::Rebuild(runtime);
        }
        // Room for a busy screen from the start, so that the list is not moved as it grows every frame.
        seen_.reserve(256);
        std::vector<std::size_t> open;  // the objects whose children are being walked, outermost first
        UiTree::Walk(runtime, [&](const UiTree::Node& node) {
            while (!open.empty() && seen_[open.back()].object != node.object.Parent()) {
                seen_[open.back()].end = seen_.size();
                open.pop_back();
            }
            auto* button = node.object.GetComponent<Button>();
            const bool underButton =
                (button != nullptr && button->enabled) || (!open.empty() && seen_[open.back()].underButton);
            open.push_back(seen_.size());
            seen_.push_back({&node.object, node.placement.Rect(), node.clip, button, 0, underButton});
        });
        for (std::size_t index : open) {
            seen_[index].end = seen_.size();
        }
    }

    const std::vector<Seen>& Objects() const { return seen_; }
    const CanvasRect& Canvas() const { return canvas_; }

    // What UiRaycaster::TopmostAt finds: the front-most object that catches a tap at the point.
    Object* TopmostAt(Vector2 point) const {
        for (std::size_t i = seen_.size(); i-- > 0;) {
            const Seen& at = seen_[i];
            // Whether it catches taps costs a look at every component: asked last.
            if (at.clip.Contains(point) && at.rect.Contains(point) && UiRaycaster::CatchesTaps(*at.object)) {
                return at.object;
            }
        }
        return nullptr;
    }

    // What Button::At finds: the button that a tap at the point clicks.
    Button* ButtonAt(Vector2 point) const {
        for (Object* object = TopmostAt(point); object != nullptr; object = object->Parent()) {
            if (auto* button = object->GetComponent<Button>();
                button != nullptr && button->IsActiveAndEnabled()) {
                return button;
            }
        }
        return nullptr;
    }

private:
    CanvasRect canvas_;
    std::vector<Seen> seen_;
};

bool OnScreen(const Seen& seen, const CanvasRect& canvas) {
    return !seen.rect.Intersect(seen.clip).Intersect(canvas).Empty();
}

// The scrolling list that cuts `seen` off, when a player can reach the list itself (nothing covers its
// view): a button scrolled out of the view is still one they can scroll to.
ScrollRect* ScrollingListHiding(const Snapshot& screen, const Seen& seen) {
    if (seen.rect.Intersect(seen.clip) == seen.rect) {
        return nullptr;
    }
    for (const Object* ancestor = seen.object->Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        auto* list = ancestor->GetComponent<ScrollRect>();
        if (list == nullptr || !list->IsActiveAndEnabled()) {
            continue;
        }
        const Vector2 viewCentre = RectPlacement::Of(list->Rect()).Rect().Center();
        return UiRaycaster::IsUnder(screen.TopmostAt(viewCentre), list->GetObject()) ? list : nullptr;
    }
    return nullptr;
}

// The text of the first label at or under seen[index] that has any, else the object's name.
std::string Caption(const std::vector<Seen>& seen, std::size_t index) {
    for (std::size_t i = index; i < seen[index].end; ++i) {
        auto* label = seen[i].object->GetComponent<Label>();
        if (label != nullptr && label->enabled) {
            if (std::string caption = label->ReadableText(); !caption.empty()) {
                return caption;
            }
        }
    }
    return seen[index].object->Name();
}

// What a visible object shows as text: a label's text without tags, or what a picture means.
enum class Shows { Nothing, Label, Picture };

Shows WhatItShows(const Object& object) {
    if (auto* label = object.GetComponent<Label>();
        label != nullptr && label->enabled && label->color.a > 0) {
        return Shows::Label;
    }
    if (auto* image = object.GetComponent<Image>();
        image != nullptr && image->enabled && image->color.a > 0) {
        return Shows::Picture;
    }
    return Shows::Nothing;
}

// On one row: side by side, or laid over each other as a line's name and its right-aligned value are.
bool SameRow(const CanvasRect& previous, const CanvasRect& next) {
    constexpr float tolerance = 1;
    return std::abs(previous.Center().y - next.Center().y) <= tolerance;
}

// A picture over the whole canvas that catches taps, such as a dialog's shade: what lies under it can be
// neither tapped nor read.
bool CoversTheScreen(const Seen& seen, const CanvasRect& canvas) {
    auto* image = seen.object->GetComponent<Image>();
    if (image == nullptr || !image->enabled || !image->raycastTarget || image->color.a <= 0) {
        return false;
    }
    return seen.rect.Intersect(seen.clip).Intersect(canvas) == canvas;
}

std::vector<std::string> TextsOf(const Snapshot& screen, const ScreenReader::Filter& read) {
    std::vector<std::string> texts;
    const CanvasRect* previous = nullptr;    // where the text read last lies
    const Object* describedGroup = nullptr;  // the parent of the picture read last, while it is the last text
    for (const Seen& seen : screen.Objects()) {
        if (read && !read(*seen.object)) {
            continue;
        }
        if (CoversTheScreen(seen, screen.Canvas())) {
            texts.clear();
            previous = nullptr;
        }
        // The text is made last: stripping a label's tags costs more than the other questions together.
        const Shows shows = WhatItShows(*seen.object);
        if (shows == Shows::Nothing || seen.underButton || !OnScreen(seen, screen.Canvas())) {
            continue;
        }
        std::string text = shows == Shows::Label ? seen.object->GetComponent<Label>()->ReadableText()
                                                 : seen.object->GetComponent<Image>()->altText;
        if (text.empty()) {
            continue;
        }
        if (previous != nullptr && SameRow(*previous, seen.rect)) {
            bool named = describedGroup != nullptr && ScreenReader::Within(*seen.object, describedGroup);
            texts.back() += named ? std::string_view(" ") : ScreenReader::rowSeparator;
            texts.back() += text;
        } else {
            texts.push_back(std::move(text));
        }
        previous = &seen.rect;
        describedGroup = shows == Shows::Picture ? seen.object->Parent() : nullptr;
    }
    return texts;
}

std::vector<ScreenReader::ShownButton> ButtonsOf(const Snapshot& screen) {
    std::vector<ScreenReader::ShownButton> buttons;
    const std::vector<Seen>& objects = screen.Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Seen& seen = objects[i];
        Button* button = seen.button;
        if (button == nullptr || !button->enabled || !button->interactable) {
            continue;
        }
        if (OnScreen(seen, screen.Canvas())) {
            Vector2 centre = seen.rect.Intersect(seen.clip).Intersect(screen.Canvas()).Center();
            if (screen.ButtonAt(centre) == button) {
                buttons.push_back({button, Caption(objects, i), centre});
                continue;
            }
        }
        if (ScrollRect* list = ScrollingListHiding(screen, seen)) {
            buttons.push_back({button, Caption(objects, i), {}, list});
        }
    }
    return buttons;
}

// The objects at the roots of the loaded scenes and the survivors': a root that goes leaves no change for
// layout to count.
std::vector<const Object*> RootsOf(RuntimeContext& runtime) {
    std::vector<const Object*> roots;
    auto add = [&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            roots.push_back(&scene.Root(i));
        }
    };
    for (const Scene* scene : runtime.LoadedScenes()) {
        add(*scene);
    }
    add(runtime.Survivors());
    return roots;
}

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t value) {
    // FNV-1a a word at a time: enough to tell one frame's state from the next.
    return (hash ^ value) * 0x100000001b3ULL;
}

std::uint64_t Mixed(std::uint64_t hash, const std::string& text) {
    return Mixed(hash, std::hash<std::string>{}(text));
}

// What the reading depends on that layout's count of screen changes leaves out: the number of components
// (one may have been added), whether a button or a list is enabled and a button can be tapped, a button's
// object's name (its caption when it has no label), what catches taps, and what a picture means.
std::uint64_t Uncounted(const std::vector<ScreenReader::KeptReading::Looked>& objects) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const ScreenReader::KeptReading::Looked& looked : objects) {
        hash = Mixed(hash, looked.object->Components().size());
        if (looked.button != nullptr) {
            hash = Mixed(hash, (looked.button->enabled ? 1 : 0) | (looked.button->interactable ? 2 : 0));
            hash = Mixed(hash, looked.object->Name());
        }
        if (looked.image != nullptr) {
            hash = Mixed(Mixed(hash, looked.image->raycastTarget ? 1 : 0), looked.image->altText);
        }
        if (looked.label != nullptr) {
            hash = Mixed(hash, looked.label->raycastTarget ? 1 : 0);
        }
        if (looked.list != nullptr) {
            hash = Mixed(hash, looked.list->enabled ? 1 : 0);
        }
    }
    return hash;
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
    return TextsOf(Snapshot(runtime), read);
}

std::vector<ScreenReader::ShownButton> ScreenReader::Buttons(RuntimeContext& runtime) {
    return ButtonsOf(Snapshot(runtime));
}

ScreenReader::Reading ScreenReader::Read(RuntimeContext& runtime) {
    Snapshot screen(runtime);
    return {TextsOf(screen, {}), ButtonsOf(screen)};
}

const ScreenReader::Reading& ScreenReader::Read(RuntimeContext& runtime, KeptReading& kept) {
    // Laid out first, so that layout has counted what changed since the last reading.
    LayoutRebuilder::Rebuild(runtime);
    const std::uint64_t changes = runtime.GetWorld().ScreenChanges();
    std::vector<const Object*> roots = RootsOf(runtime);
    // The kept objects are all still there when layout counted no change and the roots are the same.
    if (kept.readings > 0 && changes == kept.screenChanges && roots == kept.roots &&
        Uncounted(kept.objects) == kept.uncounted) {
        return kept.reading;
    }
    Snapshot screen(runtime, true);
    kept.reading = {TextsOf(screen, {}), ButtonsOf(screen)};
    ++kept.readings;
    kept.screenChanges = changes;
    kept.roots = std::move(roots);
    kept.objects.clear();
    for (const Seen& seen : screen.Objects()) {
        const Object& object = *seen.object;
        kept.objects.push_back({&object, seen.button, object.GetComponent<Image>(),
                                object.GetComponent<Label>(), object.GetComponent<ScrollRect>()});
    }
    kept.uncounted = Uncounted(kept.objects);
    return kept.reading;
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
