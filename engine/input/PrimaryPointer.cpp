#include "engine/input/PrimaryPointer.h"

#include "engine/input/PointerInput.h"

namespace Engine {

void PrimaryPointer::Press(Contact contact, Vector2 canvasPoint) {
    if (owner_) {
        return;
    }
    owner_ = contact;
    input_.Press(canvasPoint);
}

void PrimaryPointer::Move(Contact contact, Vector2 canvasPoint) {
    // A mouse that hovers with nothing held still moves the pointer; fingers only count while they own it.
    if (owner_ ? *owner_ == contact : contact.source == Source::Mouse) {
        input_.Move(canvasPoint);
    }
}

void PrimaryPointer::Release(Contact contact, Vector2 canvasPoint) {
    if (!owner_ || *owner_ != contact) {
        return;
    }
    owner_.reset();
    input_.Release(canvasPoint);
}

void PrimaryPointer::Cancel() {
    if (owner_) {
        owner_.reset();
        input_.Release(input_.Position());
    }
}

}  // namespace Engine
