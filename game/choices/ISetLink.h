#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/choices/PassageChoices.h"

namespace Game {

// A component that refreshes itself whenever the story shows a passage (the choice lists). Implementers are
// components: the controller keeps them as component references and reaches this interface through them.
class ISetLink {
public:
    // Moves the story to the passage a choice names.
    using Take = std::function<void(const std::string& link)>;
    // Made once by the story and shared by every button it reaches, so a refresh copies no function.
    using SharedTake = std::shared_ptr<const Take>;

    virtual ~ISetLink() = default;
    virtual void SetLink(const PassageChoices& choices, const SharedTake& take) = 0;
};

}  // namespace Game
