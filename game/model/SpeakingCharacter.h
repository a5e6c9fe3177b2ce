#pragma once

#include <string_view>

#include "game/model/detail/ChangeableValue.h"

namespace Game::Model {

// Who speaks in the passage.
class SpeakingCharacter final : public detail::ChangeableValue {
public:
    static std::string_view ChangeKey() { return "speaking_character"; }
};

}  // namespace Game::Model
