#pragma once

#include <SDL.h>

namespace Testing {

// SDL events as the system would queue them, for tests of what the window and the input layer make of them.

// A left-button press or release at window point (x, y); `which` is SDL_TOUCH_MOUSEID for one a touch made.
inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

}  // namespace Testing
