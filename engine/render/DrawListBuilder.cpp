/*
 * Walks the laid-out UI tree and turns images and labels into draw commands in canvas units, with
 * y pointing up. Build runs layout first, so that placements and the world's change count are read
 * after it; a count equal to that of the last build skips the walk. Otherwise the list is
 * restarted and filled through AddImage and AddLabel, which drop what is transparent or out of
 * sight.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

// The part of `rect` that a picture of this shape fills without being stretched, centred.
CanvasRect FitAspect(const CanvasRect& rect, const Picture& picture) {
    // A picture without a size has no aspect to divide by, and an empty rectangle has nothing to
    // fit, so the rectangle goes back unchanged.
    if (picture.width <= 0 || picture.height <= 0 || rect.Empty()) {
        return rect;
    }
    float pictureAspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    float width = rect.Width();
    float height = rect.Height();
    // The side with room to spare shrinks. A 100x100 picture in a 200x100 rectangle from the
    // origin compares 2 with 1, so the width becomes 100 and the result spans x 50 to 150.
    if (width / height > pictureAspect) {
        width = height * pictureAspect;
    } else {
        height = width / pictureAspect;
    }
    Vector2 centre = rect.Center();
    return {{centre.x - width / 2, centre.y - height / 2}, {centre.x + width / 2, centre.y + height / 2}};
}

// Whether any of `rect` shows: inside the masks' clip and on the canvas. What does not show is not drawn
// (a panel waiting below the screen, a character waiting beside it).
bool Shows(const CanvasRect& rect, const CanvasRect& clip, const CanvasRect& canvas) {
    return !rect.Intersect(clip).Intersect(canvas).Empty();
}

// One frame's list in the making.
struct Drawing {
    DrawList& list;
    CanvasRect canvas;
};

void AddImage(const Image& image, const UiTree::Node& node, Drawing& drawing) {
    if (image.color.a <= 0) {
        return;
    }
    CanvasRect rect = node.placement.Rect();
    const Picture* picture = image.sprite.get();
    if (picture != nullptr && image.preserveAspect) {
        rect = FitAspect(rect, *picture);
    }
    float fraction = 1;
    if (image.type == Image::Type::Filled) {
        // The same fraction trims the box here and the picture through sourceFraction, so the
        // picture is cut off and not squeezed: 0.25 of a 200-wide box leaves 50 units showing its
        // left quarter. This follows FitAspect so that the fraction applies to the fitted box; a
        // fraction of 0 leaves an empty box, which is dropped below.
        fraction = std::clamp(image.fillAmount, 0.0f, 1.0f);
        rect.max.x = rect.min.x + rect.Width() * fraction;
    }
    if (rect.Empty() || !Shows(rect, node.clip, drawing.canvas)) {
        return;
    }
    DrawCommand command;
    // An image without a sprite becomes a plain rectangle in its own colour.
    command.kind = picture != nullptr ? DrawCommand::Kind::Picture : DrawCommand::Kind::Rectangle;
    command.rect = rect;
    command.clip = node.clip;
    command.color = image.color;
    command.picture = picture;
    command.sourceFraction = fraction;
    drawing.list.Add(command);
}

// Adds a horizontal bar centred on `y`: thickness 2 at y 50 covers 49 to 51. The command keeps its
// default kind, Rectangle, and gets its own visibility check because it can lie outside the box of
// its text.
void AddLine(Drawing& drawing, const UiTree::Node& node, float left, float right, float y, float thickness,
             Color color) {
    DrawCommand line;
    line.rect = {{left, y - thickness / 2}, {right, y + thickness / 2}};
    if (!Shows(line.rect, node.clip, drawing.canvas)) {
        return;
    }
    line.clip = node.clip;
    line.color = color;
    drawing.list.Add(line);
}

void AddLabel(const Label& label, const UiTree::Node& node, Drawing& drawing) {
    if (label.color.a <= 0 || label.text.empty()) {
        return;
    }
    const TextLayout& layout = label.Layout();
    CanvasRect rect = node.placement.Rect();
    Vector2 scale = node.placement.scale;
    // Half the alignment's numeric value is the share of spare height left above the text, so the
    // enum's values matter: 0 is top, 1 middle, 2 bottom. With the box's top at 100, height 100
    // and text height 40, value 1 gives 100 - 60 * 0.5 = 70. Text taller than the box makes the
    // spare height negative and overflows it.
    float textHeight = layout.Height() * scale.y;
    float top =
        rect.max.y - (rect.Height() - textHeight) * static_cast<float>(label.verticalAlignment) * 0.5f;
    float horizontal = static_cast<float>(label.horizontalAlignment) * 0.5f;
    for (const TextLine& line : layout.Lines()) {
        float lineLeft = rect.min.x + (rect.Width() - line.width * scale.x) * horizontal;
        float lineTop = top - line.top * scale.y;
        // All spans of a line hang from this one baseline, each by its own ascent, so different
        // font sizes stay level.
        float baseline = lineTop - line.ascent * scale.y;
        for (const TextSpan& span : line.spans) {
            Color color = span.color.value_or(label.color);
            // A span's own colour has to be faded by the label's alpha: 1 under a label at 0.5
            // gives 0.5. The label's colour already carries that alpha, and multiplying again
            // would fade it twice.
            color.a *= span.color ? label.color.a : 1;
            float left = lineLeft + span.x * scale.x;
            float right = left + span.width * scale.x;
            float spanTop = baseline + span.metrics.ascent * scale.y;
            DrawCommand text;
            text.kind = DrawCommand::Kind::Text;
            text.rect = {{left, spanTop - (span.metrics.ascent + span.metrics.descent) * scale.y},
                         {right, spanTop}};
            if (!Shows(text.rect, node.clip, drawing.canvas)) {
                // This skips the span's underline and strikethrough as well.
                continue;
            }
            text.clip = node.clip;
            text.color = color;
            text.text = span.text;
            text.face = span.face;
            text.fontSize = static_cast<float>(span.pixelSize) * scale.y;
            drawing.list.Add(text);
            // A fourteenth of the font size, but at least 1 before scaling: size 28 gives 2, size
            // 10 gives 1. The lines are added after their text and so lie over it.
            float thickness = std::max(1.0f, static_cast<float>(span.pixelSize) / 14.0f) * scale.y;
            if (span.underline) {
                AddLine(drawing, node, left, right, baseline - span.metrics.descent * 0.5f * scale.y,
                        thickness, color);
            }
            if (span.strikethrough) {
                AddLine(drawing, node, left, right, baseline + span.metrics.ascent * 0.3f * scale.y,
                        thickness, color);
            }
        }
    }
}

}  // namespace

bool DrawListBuilder::Build(RuntimeContext& runtime, DrawList& list) {
    LayoutRebuilder::Rebuild(runtime);
    const DrawList::Made made{&runtime.GetWorld(), runtime.GetWorld().ScreenChanges()};
    // An empty madeAt equals no value, so a list that was never built gets past this. Returning
    // before Restart leaves both the current and the previous commands untouched.
    if (list.madeAt == made) {
        return false;
    }
    list.madeAt = made;
    list.Restart();
    Drawing drawing{list, {{0, 0}, Scene::CanvasSize()}};
    UiTree::Visit(runtime, [&](const UiTree::Node& node) {
        const Image* image = node.object.GetComponent<Image>();
        const Label* label = node.object.GetComponent<Label>();
        if (image == nullptr && label == nullptr) {
            return;
        }
        // In the order of the object's components, as they were added.
        for (const auto& component : node.object.Components()) {
            // Matching by pointer draws just the one image and one label fetched above, at their
            // places in the component order.
            if (component.get() == image && image->enabled) {
                AddImage(*image, node, drawing);
            } else if (component.get() == label && label->enabled) {
                AddLabel(*label, node, drawing);
            }
        }
    });
    // A new change count need not mean a different picture, so the commands themselves decide.
    return !list.SameAsBefore();
}

}  // namespace Engine
