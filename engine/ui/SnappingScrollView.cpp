/*
 * Makes a dragged scroll view come to rest with a panel in its centre. The end of a drag picks an
 * index and hands it to GoToPanel, which starts a glide; Update carries the glide on, and Arrive
 * sets the final position and reports it. Indices refer to the list from Panels, which is gathered
 * afresh at each step, so a stored index is limited again before a glide uses it.
 */
#include "engine/ui/SnappingScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/tween/Ease.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectPlacement.h"

namespace Engine {

SnappingScrollView::SnappingScrollView() {
    horizontal = true;
    vertical = false;
}

std::vector<RectTransform*> SnappingScrollView::Panels() const {
    std::vector<RectTransform*> panels;
    if (RectTransform* moving = content.Get()) {
        Object& owner = moving->Owner();
        for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
            Object& child = owner.Child(i);
            // Skipped children take no index: hiding the second of three panels makes the third
            // one index 1.
            if (child.ActiveSelf() && !child.IsPendingDestroy()) {
                panels.push_back(&child.Rect());
            }
        }
    }
    return panels;
}

float SnappingScrollView::CentredContentX(const RectTransform& panel) const {
    const RectTransform& moving = *content;
    float viewCentre = RectPlacement::Of(Rect()).Rect().Center().x;
    float panelCentre = RectPlacement::Of(panel).Rect().Center().x;
    const RectTransform* parent = moving.Parent();
    float parentScale = parent != nullptr ? RectPlacement::Of(*parent).scale.x : 1;
    // A parent scaled to nothing allows no conversion from canvas units, so the content keeps its
    // place.
    if (parentScale == 0) {
        return moving.anchoredPosition.x;
    }
    // With the view's centre at 400, the panel's at 700, a parent scale of 2 and the content at
    // -100, the result is -100 + (400 - 700) / 2 = -250.
    return moving.anchoredPosition.x + (viewCentre - panelCentre) / parentScale;
}

int SnappingScrollView::NearestPanel() const {
    std::vector<RectTransform*> panels = Panels();
    float viewCentre = RectPlacement::Of(Rect()).Rect().Center().x;
    int nearest = 0;
    float best = 0;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        float distance = std::abs(RectPlacement::Of(*panels[i]).Rect().Center().x - viewCentre);
        // On a tie the earlier panel wins. Without panels the result is 0.
        if (i == 0 || distance < best) {
            nearest = static_cast<int>(i);
            best = distance;
        }
    }
    return nearest;
}

void SnappingScrollView::GoToPanel(int index, bool instantly) {
    if (!content) {
        return;
    }
    // Panels made this frame have not been laid out yet.
    LayoutRebuilder::Rebuild(content->Owner());
    int count = static_cast<int>(Panels().size());
    if (count == 0) {
        return;
    }
    target_ = std::clamp(index, 0, count - 1);
    snapping_ = true;
    progress_ = 0;
    fromX_ = content->anchoredPosition.x;
    // An instant move reports through onPanelCentred before GoToPanel returns.
    if (instantly) {
        Arrive();
    }
}

void SnappingScrollView::Update(const FrameTime& time) {
    // The base goes first: a drag that begins in this frame stops the glide before it can move the
    // content, and one that ends in this frame starts its glide at once.
    ScrollRect::Update(time);
    if (!snapping_ || !content) {
        return;
    }
    std::vector<RectTransform*> panels = Panels();
    if (panels.empty()) {
        snapping_ = false;
        return;
    }
    // Panels may have been removed or hidden since the glide began.
    target_ = std::min(target_, static_cast<int>(panels.size()) - 1);
    // At 0.25 seconds a frame of 0.05 adds 0.2, so the glide takes about five frames. A duration
    // of zero or less arrives at once.
    progress_ += snapSeconds > 0 ? time.unscaledDeltaTime / snapSeconds : 1;
    if (progress_ >= 1) {
        Arrive();
        return;
    }
    // Worked out anew each frame, so the glide still ends on the panel if layout shifts it on the
    // way.
    float goal = CentredContentX(*panels[static_cast<std::size_t>(target_)]);
    content->anchoredPosition.x = fromX_ + (goal - fromX_) * Evaluate(Ease::OutQuad, progress_);
    Context().WakeWithin(0);
}

void SnappingScrollView::Arrive() {
    std::vector<RectTransform*> panels = Panels();
    // Cleared before the event, so that a handler may call GoToPanel and its new glide is kept.
    snapping_ = false;
    if (panels.empty()) {
        return;
    }
    content->anchoredPosition.x = CentredContentX(*panels[static_cast<std::size_t>(target_)]);
    // A drag that falls back to the same panel also passes here: resting on panel 2 again reports
    // 2 and 2.
    previous_ = current_;
    current_ = target_;
    onPanelCentred.Invoke(current_, previous_);
}

void SnappingScrollView::OnBeginDrag() {
    // The interrupted glide reports nothing, and current_ remains the panel that last came to
    // rest.
    snapping_ = false;
}

void SnappingScrollView::OnEndDrag(Vector2 dragCanvasDelta) {
    int nearest = NearestPanel();
    float viewWidth = RectPlacement::Of(Rect()).Rect().Width();
    // A quick swipe that did not carry the next panel past the middle still moves one panel on.
    if (nearest == current_ && std::abs(dragCanvasDelta.x) >= viewWidth * swipeFraction) {
        // In a view 800 wide with a fraction of 0.2, a drag of -200 passes the 160 needed and goes
        // to the next panel, as moving left reveals what lies to the right. GoToPanel limits an
        // index beyond either end.
        nearest += dragCanvasDelta.x < 0 ? 1 : -1;
    }
    GoToPanel(nearest);
}

// The content goes no further than to centre the first or the last panel.
Vector2 SnappingScrollView::LimitMove(Vector2 canvasMove) const {
    std::vector<RectTransform*> panels = Panels();
    const RectTransform* parent = content ? content->Parent() : nullptr;
    float parentScale = parent != nullptr ? RectPlacement::Of(*parent).scale.x : 1;
    if (panels.empty() || parentScale == 0) {
        return {canvasMove.x, 0};
    }
    // Both ends as moves from where the content was when the drag began.
    float start = DragStartPosition().x;
    // If the first panel is centred at 0, the last at -1600 and the drag began at -800, then at
    // scale 1 the move may run from -800 to 800.
    float first = (CentredContentX(*panels.front()) - start) * parentScale;
    float last = (CentredContentX(*panels.back()) - start) * parentScale;
    return {std::clamp(canvasMove.x, std::min(first, last), std::max(first, last)), 0};
}

}  // namespace Engine
