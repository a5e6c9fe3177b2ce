#pragma once

#include <string>
#include <vector>

#include "engine/base/Vector2.h"

namespace Engine {

class Button;
class RuntimeContext;

// What the screen shows, as text: for the console front end and for tools that tap buttons by their caption.
class ScreenReader {
public:
    struct ShownButton {
        Button* button;
        std::string caption;  // the text of its first label, without tags; its object's name if it has none
        Vector2 centre;       // canvas units: a tap here reaches it
    };

    // The text of every visible label that is not a button's caption, without tags, and the alternative text
    // of every visible picture that has one, back to front; texts that follow one another on the same row,
    // left to right, make one line.
    static std::vector<std::string> Texts(RuntimeContext& runtime);
    // Every button that a tap on its centre would click, back to front.
    static std::vector<ShownButton> Buttons(RuntimeContext& runtime);
};

}  // namespace Engine
