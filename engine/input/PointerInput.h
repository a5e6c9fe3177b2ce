#pragma once

#include "engine/base/Vector2.h"

namespace Engine {

// The primary pointer (the mouse's left button or the first finger), in canvas units. The front end reports
// presses, moves and releases as they come; what happened "this frame" is cleared after every frame.
class PointerInput {
public:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    // Called by the runtime after each frame.
    void EndFrame();

    Vector2 Position() const { return position_; }
    bool Held() const { return held_; }
    bool PressedThisFrame() const { return pressedThisFrame_; }
    bool ReleasedThisFrame() const { return releasedThisFrame_; }
    // Where the current or last press began.
    Vector2 PressPosition() const { return pressPosition_; }

private:
    Vector2 position_;
    Vector2 pressPosition_;
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
};

}  // namespace Engine
