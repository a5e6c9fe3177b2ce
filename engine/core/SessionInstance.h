#pragma once

#include <utility>

#include "engine/base/SessionContext.h"
#include "engine/core/Ref.h"

namespace Engine {

// A single-instance class's `instance`: it reads and writes the running session's reference to its T, so
// each session has its own, and it reads as empty once that object is destroyed. Main thread only.
template <class T>
class SessionInstance {
public:
    T* Get() const { return Held().Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Both throw MissingReferenceError when the session has none.
    T& operator*() const { return *Held(); }
    T* operator->() const { return Held().operator->(); }
    operator Ref<T>() const { return Held(); }

    SessionInstance& operator=(Ref<T> target) {
        Held() = std::move(target);
        return *this;
    }

private:
    static Ref<T>& Held() { return SessionContext::Current().Get<Ref<T>>(); }
};

}  // namespace Engine
