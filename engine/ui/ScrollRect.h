#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasRect.h"

namespace Engine {

// A viewport (its own object's rectangle) over larger content that the primary pointer drags. A press on
// anything under the viewport starts tracking; once the pointer has moved `dragThreshold` canvas units the
// content follows it, and the press no longer clicks buttons. Clamped movement keeps the content covering the
// viewport (or, when smaller, inside it).
class ScrollRect : public Component {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float dragThreshold = 10;

    // Brings the content's top-left corner to the viewport's, along the axes that scroll (a list shown anew
    // starts at its first item); a drag under way is let go.
    void ScrollToStart();
    // Moves the content the least that shows all of `item` (one of its descendants) in the viewport, its top
    // first when it is taller than the viewport; a drag under way is let go.
    void ScrollIntoView(const RectTransform& item);

    bool Dragging() const { return dragging_; }
    // The current or last press became a drag; cleared by the next press.
    bool DraggedThisPress() const { return draggedThisPress_; }

protected:
    void Update(const FrameTime& time) override;
    void OnApplicationPause(bool paused) override;
    virtual void OnBeginDrag() {}
    virtual void OnEndDrag(Vector2 /*dragCanvasDelta*/) {}
    // Where the content may go during a drag: the proposed move in canvas units, limited.
    virtual Vector2 LimitMove(Vector2 canvasMove) const;
    // The content's anchored position when the current drag began.
    Vector2 DragStartPosition() const { return contentStart_; }

private:
    // Moves the content by `canvasShift` along the axes that scroll, letting go of a drag under way.
    void MoveContentBy(Vector2 canvasShift);

    bool tracking_ = false;
    bool dragging_ = false;
    bool draggedThisPress_ = false;
    Vector2 pressPoint_;
    Vector2 contentStart_;
    CanvasRect contentRectStart_;
};

}  // namespace Engine
