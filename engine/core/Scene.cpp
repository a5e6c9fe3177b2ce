#include "engine/core/Scene.h"

#include "engine/base/SessionContext.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Each session has its own screen, and so its own canvas.
struct SessionCanvas {
    Vector2 size = Scene::ReferenceCanvasSize;
};

}  // namespace

Vector2 Scene::CanvasSize() {
    return SessionContext::Current().Get<SessionCanvas>().size;
}

void Scene::SetCanvasSize(Vector2 size) {
    SessionContext::Current().Get<SessionCanvas>().size = size;
}

RuntimeContext& Scene::Context() const {
    return world_->Context();
}

Object& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<Object>(*this, nullptr, std::move(name)));
    return *roots_.back();
}

}  // namespace Engine
