#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace Engine {

RuntimeContext& Scene::Context() const {
    return world_->Context();
}

Object& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<Object>(*this, nullptr, std::move(name)));
    return *roots_.back();
}

}  // namespace Engine
