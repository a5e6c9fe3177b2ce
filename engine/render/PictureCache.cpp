#include "engine/render/PictureCache.h"

#include <algorithm>

#include "engine/assets/Picture.h"
#include "engine/render/DrawList.h"

namespace Engine {
namespace {

// Whether two weak pointers stand for the same owned object (both empty counts as the same).
bool SameOwner(const std::weak_ptr<const Picture>& left, const std::weak_ptr<const Picture>& right) {
    return !left.owner_before(right) && !right.owner_before(left);
}

}  // namespace

std::size_t PictureCache::Texture::Bytes() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

PictureCache::Slot* PictureCache::SlotOf(const Picture& picture) {
    auto found = slots_.find(&picture);
    if (found == slots_.end()) {
        return nullptr;
    }
    // Another picture at the address of one that is gone.
    if (found->second.owner.expired() || !SameOwner(found->second.owner, picture.weak_from_this())) {
        for (const Texture& texture : found->second.textures) {
            bytes_ -= texture.Bytes();
        }
        slots_.erase(found);
        return nullptr;
    }
    return &found->second;
}

void PictureCache::BeginFrame(const DrawList& list) {
    ++frame_;
    // A picture no longer held by anything cannot be drawn again: its textures go now, whatever the budget.
    // (A picture never held by a std::shared_ptr is drawn but not kept past its frame.)
    std::erase_if(slots_, [this](auto& item) {
        if (!item.second.owner.expired()) {
            return false;
        }
        for (const Texture& texture : item.second.textures) {
            bytes_ -= texture.Bytes();
        }
        return true;
    });
    for (const DrawCommand& command : list.Commands()) {
        if (command.picture != nullptr) {
            if (Slot* slot = SlotOf(*command.picture)) {
                slot->shownFrame = frame_;
            }
        }
    }
    MakeRoom(0);
}

const PictureCache::Texture& PictureCache::Add(const Picture& picture, Texture texture) {
    Slot* slot = SlotOf(picture);
    if (slot == nullptr) {
        slot = &slots_[&picture];
        slot->owner = picture.weak_from_this();
    }
    slot->shownFrame = frame_;
    if (slot->textures.size() >= keptSizes) {
        Remove(*slot, static_cast<std::size_t>(std::min_element(slot->textures.begin(), slot->textures.end(),
                                                                [](const Texture& a, const Texture& b) {
                                                                    return a.lastUse < b.lastUse;
                                                                }) -
                                               slot->textures.begin()));
    }
    MakeRoom(texture.Bytes());
    texture.lastUse = ++uses_;
    bytes_ += texture.Bytes();
    // MakeRoom leaves this slot alone (it is on screen), so the pointer still holds.
    slot->textures.push_back(std::move(texture));
    return slot->textures.back();
}

void PictureCache::MakeRoom(std::size_t incoming) {
    while (bytes_ + incoming > budget_) {
        Slot* oldestSlot = nullptr;
        std::size_t oldestIndex = 0;
        for (auto& [picture, slot] : slots_) {
            if (slot.shownFrame == frame_) {
                continue;
            }
            for (std::size_t index = 0; index < slot.textures.size(); ++index) {
                if (oldestSlot == nullptr ||
                    slot.textures[index].lastUse < oldestSlot->textures[oldestIndex].lastUse) {
                    oldestSlot = &slot;
                    oldestIndex = index;
                }
            }
        }
        if (oldestSlot == nullptr) {
            return;  // everything left is on screen
        }
        Remove(*oldestSlot, oldestIndex);
    }
}

void PictureCache::Remove(Slot& slot, std::size_t index) {
    bytes_ -= slot.textures[index].Bytes();
    slot.textures.erase(slot.textures.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace Engine
