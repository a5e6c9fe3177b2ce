#pragma once

#include "engine/base/Vector2.h"

namespace Engine {

class Object;
class RuntimeContext;

// Brings the layout of a tree up to date: sizes that fit their content first (children before parents), then
// each enabled layout group arranges its children (parents before children). Only what changed since it was
// last laid out is laid out again: a rect whose anchors, pivot, position, size, parent's size, active flag or
// children changed, or whose label, group or fitter did, with what lies under it and above it. A tree with
// no change costs one walk that compares. What the walk finds changed on screen, drawing alone included
// (an image's picture or colour, a label's colour), is counted in the world (World::ScreenChanges).
class LayoutRebuilder {
public:
    static void Rebuild(Object& root);
    static void Rebuild(RuntimeContext& runtime);
    // For a group or fitter's own frame: rebuilds the tree of `object` unless a group or fitter above it
    // does so already.
    static void RebuildOutermost(Object& object);
    // What the object would like to be: its group's content, its label's text, otherwise its current size.
    static Vector2 PreferredSize(Object& object);
};

}  // namespace Engine
