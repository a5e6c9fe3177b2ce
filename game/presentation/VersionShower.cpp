/*
 * Copies the version into the label once, when the component wakes.
 */
#include "game/presentation/VersionShower.h"

#include <string>

#include "engine/app/Version.h"

namespace Game {

void VersionShower::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("text", text);
}

void VersionShower::Awake() {
    text->text = std::string(Engine::Version());
}

}  // namespace Game
