/*
 * Turns the pointer's press, movement and release into a shift of the content's anchoredPosition.
 * A press records where the pointer and the content were, and each frame of the drag places the
 * content from that record instead of adding to the last frame's position. Subclasses steer a drag
 * through OnBeginDrag, LimitMove and OnEndDrag. Scrolling from code goes through MoveContentBy,
 * which drops the recorded drag first.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/UiRaycaster.h"

namespace Engine {
namespace {

// How far the content's edges may move along one axis: covering the viewport when larger, inside it when
// smaller.
float LimitAxis(float move, float contentMin, float contentMax, float viewMin, float viewMax) {
    // With a view from 0 to 100, content from -50 to 150 may move by -50 to 50. Content from 20 to
    // 60 gives 40 and -20, so it may move by -20 to 40.
    float low = viewMax - contentMax;   // the content's right (top) edge reaches the viewport's
    float high = viewMin - contentMin;  // the content's left (bottom) edge reaches the viewport's
    if (contentMax - contentMin < viewMax - viewMin) {
        std::swap(low, high);
    }
    return std::clamp(move, std::min(low, high), std::max(low, high));
}

// The content moves in its parent's units; a scaled parent moves it further per unit.
Vector2 ParentScale(const RectTransform& content) {
    return content.Parent() != nullptr ? RectPlacement::Of(*content.Parent()).scale : Vector2{1, 1};
}

}  // namespace

void ScrollRect::Update(const FrameTime& /*time*/) {
    RectTransform* moving = content.Get();
    PointerInput& pointer = Context().Pointer();
    if (pointer.PressedThisFrame()) {
        draggedThisPress_ = false;
        // Without content nothing is tracked, so the lines that use the recorded start are not
        // reached for this press.
        tracking_ =
            moving != nullptr &&
            UiRaycaster::IsUnder(UiRaycaster::TopmostAt(Context(), pointer.PressPosition()), GetObject());
        if (tracking_) {
            pressPoint_ = pointer.PressPosition();
            contentStart_ = moving->anchoredPosition;
            contentRectStart_ = RectPlacement::Of(*moving).Rect();
        }
    }
    // The frame of the release counts too, so the pointer's last movement is applied before the
    // drag ends below.
    if (tracking_ && moving != nullptr && (pointer.Held() || pointer.ReleasedThisFrame())) {
        Vector2 delta = pointer.Position() - pressPoint_;
        // A locked axis counts neither for the move nor for the threshold: a vertical swipe never
        // starts a drag in a horizontal list.
        delta = {horizontal ? delta.x : 0, vertical ? delta.y : 0};
        if (!dragging_ && std::hypot(delta.x, delta.y) >= dragThreshold) {
            dragging_ = true;
            draggedThisPress_ = true;
            OnBeginDrag();
        }
        if (dragging_) {
            Vector2 move = LimitMove(delta);
            Vector2 parentScale = ParentScale(*moving);
            // LimitMove works in canvas units, anchoredPosition in the parent's: under a parent
            // scaled by 2, a move of 30 adds 15.
            moving->anchoredPosition = {contentStart_.x + move.x / parentScale.x,
                                        contentStart_.y + move.y / parentScale.y};
        }
    }
    if (pointer.ReleasedThisFrame() && tracking_) {
        tracking_ = false;
        if (dragging_) {
            // Cleared before the hook, so that OnEndDrag already sees the drag as over.
            // draggedThisPress_ stays set until the next press.
            dragging_ = false;
            OnEndDrag(pointer.Position() - pressPoint_);
        }
    }
}

void ScrollRect::OnApplicationPause(bool paused) {
    // The drag is dropped without OnEndDrag, and the content stays where it was.
    if (paused) {
        tracking_ = false;
        dragging_ = false;
    }
}

void ScrollRect::ScrollToStart() {
    if (const RectTransform* moving = content.Get()) {
        const CanvasRect view = RectPlacement::Of(Rect()).Rect();
        const CanvasRect shown = RectPlacement::Of(*moving).Rect();
        MoveContentBy({view.min.x - shown.min.x, view.max.y - shown.max.y});
    }
}

void ScrollRect::ScrollIntoView(const RectTransform& item) {
    const CanvasRect view = RectPlacement::Of(Rect()).Rect();
    const CanvasRect shown = RectPlacement::Of(item).Rect();
    // The far edge first, so that the near one (the top, or the left) wins for an item larger than the view.
    auto shift = [](float low, float high, float viewLow, float viewHigh, bool nearIsHigh) {
        float move = 0;
        // On the vertical axis, with a view from 0 to 100, an item from -60 to 90 first asks for
        // 60 to show its bottom. That would put its top at 150, so the second test settles on 10,
        // which aligns the tops.
        if (nearIsHigh ? low < viewLow : high > viewHigh) {
            move = nearIsHigh ? viewLow - low : viewHigh - high;
        }
        if (nearIsHigh ? high + move > viewHigh : low + move < viewLow) {
            move = nearIsHigh ? viewHigh - high : viewLow - low;
        }
        return move;
    };
    MoveContentBy({shift(shown.min.x, shown.max.x, view.min.x, view.max.x, false),
                   shift(shown.min.y, shown.max.y, view.min.y, view.max.y, true)});
}

void ScrollRect::MoveContentBy(Vector2 canvasShift) {
    RectTransform* moving = content.Get();
    if (moving == nullptr) {
        return;
    }
    // A drag still tracked would place the content from contentStart_ in the next Update and undo
    // this shift.
    tracking_ = false;
    dragging_ = false;
    const Vector2 parentScale = ParentScale(*moving);
    if (horizontal) {
        moving->anchoredPosition.x += canvasShift.x / parentScale.x;
    }
    if (vertical) {
        moving->anchoredPosition.y += canvasShift.y / parentScale.y;
    }
}

Vector2 ScrollRect::LimitMove(Vector2 canvasMove) const {
    if (movementType == MovementType::Unrestricted) {
        return canvasMove;
    }
    CanvasRect view = RectPlacement::Of(Rect()).Rect();
    // The rectangle is the one taken at the press because canvasMove is measured from there too;
    // the current one would count the distance already dragged twice.
    const CanvasRect& start = contentRectStart_;
    return {LimitAxis(canvasMove.x, start.min.x, start.max.x, view.min.x, view.max.x),
            LimitAxis(canvasMove.y, start.min.y, start.max.y, view.min.y, view.max.y)};
}

}  // namespace Engine
