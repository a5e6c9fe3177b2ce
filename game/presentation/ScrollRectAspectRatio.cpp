/*
 * Derives the list's spacing from the screen's aspect at start; an aspect of 0.5 gives 100.
 */
#include "game/presentation/ScrollRectAspectRatio.h"

#include "engine/ui/Screen.h"

namespace Game {

void ScrollRectAspectRatio::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("layoutGroup", layoutGroup);
}

void ScrollRectAspectRatio::Start() {
    layoutGroup->spacing = 200 * Engine::Screen::Aspect();
}

}  // namespace Game
