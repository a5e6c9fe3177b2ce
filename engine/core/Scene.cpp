#include "engine/core/Scene.h"

namespace Engine {

Object& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<Object>(*this, nullptr, std::move(name)));
    return *roots_.back();
}

}  // namespace Engine
