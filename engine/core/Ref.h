#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/TypeName.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Tracked.h"

namespace Engine {

// A reference to a component, object or transform owned by a scene. It reads as empty once the target is
// destroyed, so holders never touch a dead object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target != nullptr) {
            token_ = static_cast<const Tracked*>(target)->LifetimeToken();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const { return Require(); }
    T* operator->() const { return &Require(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T& Require() const {
        T* target = Get();
        if (target == nullptr) {
            throw MissingReferenceError("A reference to " + TypeName<T>() +
                                        " is not set or its object has been destroyed.");
        }
        return *target;
    }

    T* target_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace Engine
