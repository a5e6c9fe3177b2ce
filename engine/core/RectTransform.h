#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/base/Vector2.h"
#include "engine/core/Tracked.h"

namespace Engine {

class Component;
class Object;

// Where an object sits in its parent's rectangle, as layout units of the portrait canvas (1080 x 1920):
// anchors as fractions of the parent, a pivot as a fraction of itself, the pivot's offset from the anchors,
// the size beyond the anchors' span, and a scale. Every object has one.
class RectTransform : public Tracked {
public:
    explicit RectTransform(Object& owner) : owner_(&owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 localScale{1, 1};

    // The laid-out size: the parent's size across the anchors' span plus the size delta.
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }

    // Both anchors at the same point of the parent (the usual fixed-size element).
    void SetAnchors(Vector2 anchor) {
        anchorMin = anchor;
        anchorMax = anchor;
    }
    // Anchors spanning the whole parent, with no margin: the element fills it.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

    Object& Owner() const { return *owner_; }
    RectTransform* Parent() const;

    // What layout read of the rect and its object when it last laid them out (LayoutRebuilder): a rect that
    // still reads the same, with nothing changed around it, is not laid out again. Nothing else uses it.
    struct LayoutStamp {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
        Vector2 localScale;
        Vector2 parentSize;
        std::uint32_t children = 0;
        bool shown = false;
        bool clips = false;  // a mask on it cuts what lies under it
        std::array<std::uint8_t, 2> unused{};
        // Bit for bit, which every frame can afford: a value going from 0 to -0 only lays out once more.
        bool operator==(const LayoutStamp& other) const {
            return std::memcmp(this, &other, sizeof(*this)) == 0;
        }
    };
    static_assert(sizeof(LayoutStamp) == 64,
                  "every byte of a stamp is a field, so that it compares bit for bit");
    struct LayoutRecord {
        LayoutStamp stamp;
        bool stamped = false;
        bool due = false;  // layout visits it in the pass under way
        // The object's components that layout looks at, found once for as many components as it has
        // (components are added, never taken away one by one).
        std::size_t componentsSeen = 0;
        std::array<Component*, 5> parts{};
    };
    LayoutRecord layout;

private:
    Object* owner_;
};

}  // namespace Engine
