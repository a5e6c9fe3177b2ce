#pragma once

#include <functional>

#include "engine/json/JsonValue.h"

namespace Game::Model {

// One value of the scene that a passage can change. Each implementation names the passage member that
// drives it with a static ChangeKey().
class IChangeableWithLevel {
public:
    virtual ~IChangeableWithLevel() = default;

    // The value last applied; the missing value until the first change.
    virtual Engine::JsonValue CurrentValue() const = 0;
    // Applies `value` unless it is the very node already current (equal content elsewhere counts as a change),
    // then calls `action` when one is given.
    virtual void TryChange(Engine::JsonValue value, std::function<void()> action) = 0;

protected:
    IChangeableWithLevel() = default;
    IChangeableWithLevel(const IChangeableWithLevel&) = default;
    IChangeableWithLevel& operator=(const IChangeableWithLevel&) = default;
};

}  // namespace Game::Model
