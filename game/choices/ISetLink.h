#pragma once

namespace Game {

// A component that refreshes itself whenever the story shows a passage (the choice lists). Implementers are
// components: the controller keeps them as component references and reaches this interface through them.
class ISetLink {
public:
    virtual ~ISetLink() = default;
    virtual void SetLink() = 0;
};

}  // namespace Game
