#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/SessionInstance.h"

namespace Engine {

// The rule of the game's one-of-a-kind components: the first to claim the class's `instance` keeps it, and a
// later one destroys its own object. `instance` reads as empty again once its object is destroyed. Each
// session has its own: the rule holds within a session, never across two.
template <class T>
class SingleInstance {
public:
    inline static SessionInstance<T> instance;

protected:
    // Claims `instance` for `self`, or destroys `self`'s object when another one holds it. With
    // `surviveSceneChanges`, the object is marked to survive either way (a destroyed one goes anyway).
    static bool ClaimInstance(T& self, bool surviveSceneChanges) {
        Object& object = static_cast<Component&>(self).GetObject();
        bool claimed = !instance;
        if (claimed) {
            instance = Ref<T>(&self);
        } else {
            object.Context().Destroy(object);
        }
        if (surviveSceneChanges) {
            object.Context().MarkToSurvive(object);
        }
        return claimed;
    }
};

}  // namespace Engine
