#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/presentation/IAnimation.h"

namespace Game {

// A named animation of the scene. Its name is its object's name as it was when the scene was built, and the
// animations manager registers it under that name.
class AnimationControllerBase : public Engine::Component, public IAnimation {
public:
    const std::string& AnimationName() const { return _animationName; }

protected:
    // Derived classes that validate too must call this.
    void OnValidate() override;

private:
    std::string _animationName;
};

}  // namespace Game
