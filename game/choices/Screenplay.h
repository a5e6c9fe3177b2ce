#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/choices/ISetLink.h"

namespace Game {

// The screen that previews a choice before the player takes it: it slides up from below the visible area;
// Pick takes the choice, Back only closes it.
class Screenplay : public Engine::Component {
public:
    static constexpr float closedY = -2000;
    static constexpr float openY = 0;
    // Where the closed screen waits: closedY on the reference canvas, as far below a taller canvas's bottom.
    static float ClosedPosition();

    // The sliding screen.
    Engine::Ref<Engine::Object> screenplay;
    Engine::Ref<Engine::Image> screenplayImage;
    std::string link;
    // Moves the story to the previewed choice; set by whoever opens the preview.
    ISetLink::SharedTake take;

    void Open(const std::string& link, const std::string& info_link);
    void Pick();
    void Back();
};

}  // namespace Game
