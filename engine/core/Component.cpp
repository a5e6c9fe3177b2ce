/*
 * Answers through the owning object, so these calls need an attached component: object_ is null
 * until Object::Attach sets it, also during the component's constructor.
 */
#include "engine/core/Component.h"

#include "engine/base/TypeName.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"

namespace Engine {

RectTransform& Component::Rect() const {
    return object_->Rect();
}

RuntimeContext& Component::Context() const {
    return object_->Context();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && object_->ActiveInHierarchy();
}

SequenceHandle Component::StartCoroutine(Task<> task) {
    // typeid of *this gives the derived type's name for the label.
    return Context().Sequences().Start(std::move(task), LifetimeToken(),
                                       TypeName(typeid(*this)) + " on " + object_->Name());
}

}  // namespace Engine
