#pragma once

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A horizontal scroll view whose content's children are panels, in child order. When a drag ends it glides
// to the panel nearest the viewport's centre (a swipe of a fifth of the viewport goes at least one panel on);
// GoToPanel glides to a chosen one. Each time a panel comes to rest in the centre, onPanelCentred reports its
// index and the index of the panel centred before it.
class SnappingScrollView : public ScrollRect {
public:
    SnappingScrollView();

    UiEvent<int, int> onPanelCentred;
    float snapSeconds = 0.25f;   // of unscaled time
    float swipeFraction = 0.2f;  // of the viewport's width

    // An index beyond the panels goes to the nearest end; with no panels nothing happens.
    void GoToPanel(int index, bool instantly = false);
    int CurrentPanel() const { return current_; }
    // The panel it is gliding to, else the one centred: where a step to a neighbour starts from, so two quick
    // taps on an arrow go two panels on.
    int TargetPanel() const { return snapping_ ? target_ : current_; }
    bool Snapping() const { return snapping_; }
    // The content's active children that are not on their way out.
    std::vector<RectTransform*> Panels() const;

protected:
    void Update(const FrameTime& time) override;
    void OnBeginDrag() override;
    void OnEndDrag(Vector2 dragCanvasDelta) override;
    Vector2 LimitMove(Vector2 canvasMove) const override;

private:
    // The content's anchored x that puts the panel's centre on the viewport's centre.
    float CentredContentX(const RectTransform& panel) const;
    int NearestPanel() const;
    void Arrive();

    int current_ = 0;
    int previous_ = 0;
    int target_ = 0;
    bool snapping_ = false;
    float progress_ = 0;
    float fromX_ = 0;
};

}  // namespace Engine
