#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Object;

// What the game says about the passage on screen, for runs that record a play-through. The game implements it
// on a component of the scene that shows passages; a run finds it by type. Without one, a run reports what
// the screen reader finds.
class PassageReporter {
public:
    struct Report {
        std::string name;
        std::string speaker;
        std::string text;  // without tags
        // The heads-up display: each value's name and the text it shows, in display order.
        std::vector<std::pair<std::string, std::string>> values;
    };

    virtual ~PassageReporter() = default;
    // Goes up by one each time a passage has been shown in full (its transition has ended).
    virtual std::uint64_t PassagesShown() const = 0;
    virtual Report CurrentPassage() const = 0;
    // The object that holds the heads-up display, so that a front end can show it in one place; null when
    // the screen has none.
    virtual const Object* HeadsUpDisplay() const { return nullptr; }
};

}  // namespace Engine
