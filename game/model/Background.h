#pragma once

#include <string_view>

#include "game/model/detail/ChangeableValue.h"

namespace Game::Model {

// The passage's background picture key.
class Background final : public detail::ChangeableValue {
public:
    static std::string_view ChangeKey() { return "background"; }
};

}  // namespace Game::Model
