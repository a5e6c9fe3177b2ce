#pragma once

#include <functional>

#include "engine/json/JsonValue.h"
#include "game/model/IChangeableWithLevel.h"

namespace Game::Model::detail {

// The change rule that every changeable value of the model shares; the classes differ only in their key.
class ChangeableValue : public IChangeableWithLevel {
public:
    Engine::JsonValue CurrentValue() const final { return _currentValue; }
    void TryChange(Engine::JsonValue value, std::function<void()> action) final;

private:
    Engine::JsonValue _currentValue;
};

}  // namespace Game::Model::detail
