/*
 * Stores each pair it is given and then logs it, so a repeated value is logged again.
 */
#include "game/model/PlayerValues.h"

#include <string>

#include "engine/base/Log.h"

namespace Game::Model {

void PlayerValues::SetValue(std::string_view key, Engine::JsonValue value) {
    values.Set(key, value);
    Engine::Log::Info("KEY = " + std::string(key) + "\nVALUE = " + value.CompactJson());
}

}  // namespace Game::Model
