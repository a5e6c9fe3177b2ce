#pragma once

namespace Engine {

class DrawList;
class RuntimeContext;

// Turns what the loaded scenes show into a draw list: layout first, then every enabled image and label of
// every active object, back to front.
class DrawListBuilder {
public:
    static void Build(RuntimeContext& runtime, DrawList& list);
};

}  // namespace Engine
