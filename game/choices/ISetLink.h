#pragma once

#include <functional>
#include <string>

#include "game/choices/PassageChoices.h"

namespace Game {

// A component that refreshes itself whenever the story shows a passage (the choice lists). Implementers are
// components: the controller keeps them as component references and reaches this interface through them.
class ISetLink {
public:
    // Moves the story to the passage a choice names.
    using Take = std::function<void(const std::string& link)>;

    virtual ~ISetLink() = default;
    virtual void SetLink(const PassageChoices& choices, const Take& take) = 0;
};

}  // namespace Game
