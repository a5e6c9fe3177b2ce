/*
 * Turns a press and its release into one click. Update records on the press whether it landed on
 * this button, then on the release tests the place again through At. A pause or any release clears
 * the record, so each click needs its own press.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRaycaster.h"

namespace Engine {
namespace {

bool DraggedByScrollView(const Object& object) {
    for (const Object* ancestor = object.Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        auto* scroll = ancestor->GetComponent<ScrollRect>();
        if (scroll != nullptr && scroll->DraggedThisPress()) {
            return true;
        }
    }
    return false;
}

}  // namespace

Button* Button::At(RuntimeContext& runtime, Vector2 canvasPoint) {
    // A button that is inactive or disabled is passed over for one further up; one that is merely
    // not interactable still ends the search.
    for (Object* object = UiRaycaster::TopmostAt(runtime, canvasPoint); object != nullptr; object = object->Parent()) {
        if (auto* button = object->GetComponent<Button>(); button != nullptr && button->IsActiveAndEnabled()) {
            return button;
        }
    }
    return nullptr;
}

void Button::Update(const FrameTime& /*time*/) {
    PointerInput& pointer = Context().Pointer();
    if (pointer.PressedThisFrame()) {
        pressed_ = interactable && At(Context(), pointer.PressPosition()) == this;
    }
    // Not an else: a press and release within the same frame can still click.
    if (pointer.ReleasedThisFrame()) {
        bool click = pressed_ && interactable && At(Context(), pointer.Position()) == this &&
                     !DraggedByScrollView(GetObject());
        pressed_ = false;
        if (click) {
            onClick.Invoke();
        }
    }
}

// A press still held when the application went away is not finished by the release that comes back.
void Button::OnApplicationPause(bool paused) {
    if (paused) {
        pressed_ = false;
    }
}

}  // namespace Engine
