#pragma once

#include <string>

#include "engine/core/Tracked.h"
#include "engine/sequence/Scheduler.h"
#include "engine/time/FrameTime.h"

namespace Engine {

class Object;
class RectTransform;
class RequiredReferences;
class RuntimeContext;

// Behaviour attached to an object. When the scene builder returns, the references each component requires are
// checked (a missing one fails the build); then its world calls the life-cycle moments: OnValidate when the
// scene is built (our stand-in for editing it), Awake once at creation after every reference field has been
// set, Start before the first Update, Update every frame while the object is active and the component
// enabled, the application events, and OnDestroy when the object goes.
class Component : public Tracked {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    RectTransform& Rect() const;
    // The world and the services of the runtime this component runs in.
    RuntimeContext& Context() const;

    bool enabled = true;
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a staged sequence that stops when this component's object is destroyed.
    SequenceHandle StartCoroutine(Task<> task);

protected:
    Component() = default;

    // Names the reference fields that must be set by the time the scene builder returns.
    virtual void RequireReferences(RequiredReferences& /*required*/) const {}
    virtual void OnValidate() {}
    virtual void Awake() {}
    virtual void Start() {}
    // The base does nothing and marks the component as one without an Update of its own, which the frame
    // then leaves out; an override must not call it.
    virtual void Update(const FrameTime& /*time*/) { updates_ = false; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class RequiredReferences;
    friend class World;
    Object* object_ = nullptr;
    bool awakened_ = false;
    bool started_ = false;
    bool updates_ = true;  // until the base Update has run: see Update
};

}  // namespace Engine
