/*
 * Held state lasts from press to release while the two per-frame flags last until EndFrame, so a
 * press and a release within one frame both still show.
 */
#include "engine/input/PointerInput.h"

namespace Engine {

void PointerInput::Press(Vector2 position) {
    position_ = position;
    pressPosition_ = position;
    held_ = true;
    pressedThisFrame_ = true;
}

void PointerInput::Move(Vector2 position) { position_ = position; }

void PointerInput::Release(Vector2 position) {
    position_ = position;
    held_ = false;
    releasedThisFrame_ = true;
}

void PointerInput::EndFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
}

}  // namespace Engine
