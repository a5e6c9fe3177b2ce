/*
 * Hands the address to SDL and turns a non-zero result into an error with SDL's message.
 */
#include "engine/app/SystemUrlOpener.h"

#include <SDL.h>

namespace Engine {

Result<void> SystemUrlOpener::OpenWebAddress(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        return Error{"the system could not open " + url + ": " + SDL_GetError()};
    }
    return {};
}

}  // namespace Engine
