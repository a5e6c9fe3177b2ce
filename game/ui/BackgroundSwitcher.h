#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Game {

// Cross-fades a button between its normal look and its selected look, two images lying on top of each other.
// Each fade starts from the images' opacity of the moment and does not stop one still running.
class BackgroundSwitcher : public Engine::Component {
public:
    Engine::Ref<Engine::Image> defaultBackgroundImage;
    Engine::Ref<Engine::Image> selectedBackgroundImage;
    float animationDurationS = 0.3f;  // seconds of scaled time

    void SetSelected();
    void SetDefault();

private:
    void FadeTo(float defaultOpacity, float selectedOpacity);
};

}  // namespace Game
