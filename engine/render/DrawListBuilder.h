#pragma once

namespace Engine {

class DrawList;
class RuntimeContext;

// Turns what the loaded scenes show into a draw list: layout first, then every enabled image and label of
// every active object, back to front. While layout finds nothing changed on screen the list is kept as it is.
class DrawListBuilder {
public:
    // True when the list changed: a front end need not draw a frame the same as the last one.
    static bool Build(RuntimeContext& runtime, DrawList& list);
};

}  // namespace Engine
