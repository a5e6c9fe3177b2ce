#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SessionInstance.h"

namespace Game {

// The panel a tip would open on. The game gives no tips yet, so opening shows nothing.
class TipPanel : public Engine::Component {
public:
    inline static Engine::SessionInstance<TipPanel> instance;

    void Open(std::string_view /*text*/) {}

protected:
    void Awake() override { instance = Engine::Ref<TipPanel>(this); }
};

}  // namespace Game
