#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vector2.h"

namespace Engine {

class Button;
class Image;
class Label;
class Object;
class RuntimeContext;
class ScrollRect;

// What the screen shows, as text: for the console front end and for tools that tap buttons by their caption.
class ScreenReader {
public:
    struct ShownButton {
        Button* button;
        std::string caption;  // the text of its first label, without tags; its object's name if it has none
        Vector2 centre;       // canvas units: a tap here reaches it
        // Set when the button is scrolled out of its list's view: bring it in first (BringIntoView).
        ScrollRect* scrolledAway = nullptr;
    };
    // The texts and the buttons, as Texts (unfiltered) and Buttons give them.
    struct Reading {
        std::vector<std::string> texts;
        std::vector<ShownButton> buttons;
    };

    // Whether an object's own text is read; empty: every object's.
    using Filter = std::function<bool(const Object&)>;
    // Between texts side by side on one row, such as a row of values.
    static constexpr std::string_view rowSeparator = "   ";

    // The text of every visible label that is not a button's caption, without tags, and the alternative text
    // of every visible picture that has one, back to front; texts that follow one another on the same row
    // make one line. A picture's alternative text and the text beside it under the picture's
    // parent read as one, "Money $500K", as an icon names the value it stands by.
    static std::vector<std::string> Texts(RuntimeContext& runtime, const Filter& read = {});
    // Whether `object` is `ancestor` or under it: for filters that read one part of the screen.
    static bool Within(const Object& object, const Object* ancestor);
    // Every button that a tap on its centre would click, back to front, and the buttons of a scrolling list
    // that lie outside its view (as a player would scroll to them).
    static std::vector<ShownButton> Buttons(RuntimeContext& runtime);
    // Texts and Buttons in one pass over the screen, for a reader that wants both every frame.
    static Reading Read(RuntimeContext& runtime);
    // What a reader that reads every frame keeps from one reading to the next.
    struct KeptReading {
        Reading reading;
        std::uint64_t readings = 0;  // goes up by one each time the screen is read again
        // What tells whether the screen may have changed since: the changes layout counted, the objects at
        // the roots, and what layout does not count (buttons, what catches taps, pictures' texts, names).
        std::uint64_t screenChanges = 0;
        std::vector<const Object*> roots;
        // Each object read, with the components whose state layout does not count.
        struct Looked {
            const Object* object;
            const Button* button;
            const Image* image;
            const Label* label;
            const ScrollRect* list;
        };
        std::vector<Looked> objects;
        std::uint64_t uncounted = 0;
    };
    // Read, again only when the screen may have changed since `kept` was read; else what it kept.
    static const Reading& Read(RuntimeContext& runtime, KeptReading& kept);
    // Scrolls `button`'s list so that it shows, and gives where a tap now reaches it; the centre as it is
    // for a button in view.
    static Vector2 BringIntoView(RuntimeContext& runtime, const ShownButton& button);
};

}  // namespace Engine
