#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/SdlDeleter.h"

namespace Engine {

class DrawList;
class Picture;

// What one renderer has decoded and uploaded of the pictures it draws, within a byte budget: a texture for
// each size a picture is drawn at, the least recently drawn given back first when the budget is spent. What
// the frame being drawn shows is never given back, so a screen that needs more than the budget still draws
// whole (and the cache is over budget until the screen changes). A picture drawn again after its textures
// went is decoded again. Entries are keyed by the picture object and know whether it is still alive: a
// picture that goes (an animation's last frame) takes its textures with it at the next frame.
class PictureCache {
public:
    static constexpr std::size_t defaultBudget = std::size_t{48} << 20;  // bytes

    struct Texture {
        SdlOwner<SDL_Texture> texture;
        int width = 0;  // pixels
        int height = 0;
        bool opaque = false;  // copied without blending while drawn at full opacity
        std::uint64_t lastUse = 0;

        std::size_t Bytes() const;
    };

    explicit PictureCache(std::size_t budget = defaultBudget) : budget_(budget) {}
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Begins a frame that draws `list`: its pictures are on screen until the next frame begins. Lets go of
    // the textures of pictures that are gone, then of the least recently drawn until the budget holds.
    void BeginFrame(const DrawList& list);
    // The first of the picture's textures that `serves` accepts, marked as just drawn; null when none does.
    template <class Serves>
    const Texture* Find(const Picture& picture, Serves serves);
    // Keeps a new texture of `picture`, first making room for it among the pictures not on screen.
    const Texture& Add(const Picture& picture, Texture texture);

    std::size_t Bytes() const { return bytes_; }
    std::size_t Budget() const { return budget_; }
    void SetBudget(std::size_t budget) { budget_ = budget; }

private:
    // One picture's textures; a picture is drawn at a few sizes at most (a button picture on buttons of
    // several shapes), and past `keptSizes` its least recently drawn size goes.
    struct Slot {
        std::weak_ptr<const Picture> owner;
        std::int64_t shownFrame = -1;
        std::vector<Texture> textures;
    };
    static constexpr std::size_t keptSizes = 4;

    Slot* SlotOf(const Picture& picture);
    // Gives back least recently drawn textures of pictures not on screen until `incoming` more bytes fit.
    void MakeRoom(std::size_t incoming);
    void Remove(Slot& slot, std::size_t index);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::int64_t frame_ = 0;
    std::uint64_t uses_ = 0;
    std::unordered_map<const Picture*, Slot> slots_;
};

template <class Serves>
const PictureCache::Texture* PictureCache::Find(const Picture& picture, Serves serves) {
    Slot* slot = SlotOf(picture);
    if (slot == nullptr) {
        return nullptr;
    }
    for (Texture& texture : slot->textures) {
        if (serves(texture)) {
            texture.lastUse = ++uses_;
            return &texture;
        }
    }
    return nullptr;
}

}  // namespace Engine
