#pragma once

#include <string_view>

#include "game/model/detail/ChangeableValue.h"

namespace Game::Model {

// The passage's character picture key.
class Character final : public detail::ChangeableValue {
public:
    static std::string_view ChangeKey() { return "character"; }
};

}  // namespace Game::Model
