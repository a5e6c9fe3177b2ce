#include "engine/core/Component.h"

#include "engine/base/TypeName.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Engine {

RectTransform& Component::Rect() const {
    return object_->Rect();
}

Runtime& Component::GetRuntime() const {
    return object_->GetRuntime();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && object_->ActiveInHierarchy();
}

SequenceHandle Component::StartCoroutine(Task<> task) {
    return GetRuntime().Sequences().Start(std::move(task), LifetimeToken(),
                                          TypeName(typeid(*this)) + " on " + object_->Name());
}

}  // namespace Engine
