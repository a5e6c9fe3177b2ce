/*
 * Replaces the held value, then runs the optional action, unless both values are the same node.
 */
#include "game/model/detail/ChangeableValue.h"

#include <utility>

namespace Game::Model::detail {

void ChangeableValue::TryChange(Engine::JsonValue value, std::function<void()> action) {
    if (value.SameNode(_currentValue)) {
        return;
    }
    // Stored before the action runs, so that an action reading CurrentValue gets the new value.
    _currentValue = value;
    if (action) {
        action();
    }
}

}  // namespace Game::Model::detail
