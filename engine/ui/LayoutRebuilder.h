#pragma once

#include "engine/base/Vector2.h"

namespace Engine {

class Object;
class RuntimeContext;

// Brings the layout of a tree up to date: sizes that fit their content first (children before parents), then
// each enabled layout group arranges its children (parents before children).
class LayoutRebuilder {
public:
    static void Rebuild(Object& root);
    static void Rebuild(RuntimeContext& runtime);
    // What the object would like to be: its group's content, its label's text, otherwise its current size.
    static Vector2 PreferredSize(Object& object);
};

}  // namespace Engine
