#pragma once

#include "engine/base/Vector2.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// Calls its click handlers when the primary pointer is pressed and released on it: on its own rectangle or on
// anything under it that catches taps, with nothing in front. A press that turned into a scroll view's drag
// clicks nothing.
class Button : public Component {
public:
    UiEvent<> onClick;
    bool interactable = true;  // a button that is not still blocks taps, but never clicks

    // The button that a tap at this point would click, if any.
    static Button* At(RuntimeContext& runtime, Vector2 canvasPoint);

protected:
    void Update(const FrameTime& time) override;
    void OnApplicationPause(bool paused) override;

private:
    bool pressed_ = false;
};

}  // namespace Engine
