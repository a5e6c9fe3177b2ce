#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Vector2.h"

namespace Engine {

class PointerInput;

// Makes one primary pointer of the mouse and the fingers: the first contact to go down owns the pointer until
// it lifts, and every other contact meanwhile is ignored. A tap is one press and one release, whatever
// reported it.
class PrimaryPointer {
public:
    enum class Source { Mouse, Touch };
    struct Contact {
        Source source = Source::Mouse;
        std::int64_t id = 0;  // a finger's id; 0 for the mouse
        bool operator==(const Contact&) const = default;
    };

    explicit PrimaryPointer(PointerInput& input) : input_(input) {}

    void Press(Contact contact, Vector2 canvasPoint);
    void Move(Contact contact, Vector2 canvasPoint);
    void Release(Contact contact, Vector2 canvasPoint);
    // The window lost the pointer (focus, minimise): a held press ends where it was.
    void Cancel();

private:
    PointerInput& input_;
    std::optional<Contact> owner_;
};

}  // namespace Engine
