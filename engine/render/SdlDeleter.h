#pragma once

#include <memory>

struct SDL_RWops;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font;

namespace Engine {

// Gives each kind of SDL object back with its own free function, so that an SdlOwner frees on every path.
struct SdlDeleter {
    void operator()(SDL_RWops* stream) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Window* window) const;
    void operator()(_TTF_Font* font) const;
};

// The sole owner of one SDL object.
template <class T>
using SdlOwner = std::unique_ptr<T, SdlDeleter>;

}  // namespace Engine
