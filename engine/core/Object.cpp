#include "engine/core/Object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

Object::Object(Scene& scene, Object* parent, std::string name)
    : name_(std::move(name)), scene_(&scene), parent_(parent), rect_(*this) {}

// Children go first, then components in reverse order of addition, so nothing outlives what it was built on.
Object::~Object() {
    children_.clear();
    while (!components_.empty()) {
        lookups_.clear();  // nothing may find the component on its way out
        components_.pop_back();
    }
}

Object& Object::CreateChild(std::string name) {
    children_.push_back(std::make_unique<Object>(*scene_, this, std::move(name)));
    return *children_.back();
}

std::size_t Object::SiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& other) { return other.get() == this; });
    return static_cast<std::size_t>(found - siblings.begin());
}

bool Object::ActiveInHierarchy() const {
    for (const Object* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    scene_->world_->StructureChanged();
    if (active && ActiveInHierarchy()) {
        scene_->world_->Wake(*this);
    }
}

RuntimeContext& Object::Context() const {
    return scene_->Context();
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    lookups_.clear();  // a type not found so far may be the new one
    scene_->world_->OnComponentAttached(attached);
}

void Object::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

}  // namespace Engine
