#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Game {

// Helpers the scene builders share.

// A full-canvas (or full-parent) object.
Engine::Object& CreateStretched(Engine::Object& parent, std::string name);
Engine::Object& CreateStretchedRoot(Engine::Scene& scene, std::string name);

// An image whose picture arrives from the catalogue once loaded; until then it draws its colour.
Engine::Image& AddPicture(Engine::Object& object, const std::string& pictureKey);

}  // namespace Game
