#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Tracked.h"

namespace Engine {

class Scene;
class RuntimeContext;

// An object of a scene: a name, an active flag, a rect transform, components and child objects, all owned by
// it. Create objects through a Scene or a parent; destroy them through the world, which defers the
// destruction to the end of the frame.
class Object : public Tracked {
public:
    Object(Scene& scene, Object* parent, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Object& CreateChild(std::string name);
    Object* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Object& Child(std::size_t index) const { return *children_[index]; }
    // The index among the parent's children (or among the scene's roots).
    std::size_t SiblingIndex() const;

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    // The first component that is a T (the type itself, one derived from it, or one that also is a T), or
    // null. Each type is searched for once per object, by a cast over the components; the answer is kept
    // until a component is added, since layout, drawing and the screen reader ask every frame.
    template <class T>
    T* GetComponent() const {
        const void* type = &lookupTag<std::remove_cv_t<T>>;
        for (const Lookup& lookup : lookups_) {
            if (lookup.type == type) {
                return static_cast<T*>(lookup.found);
            }
        }
        T* match = nullptr;
        for (const auto& component : components_) {
            if ((match = dynamic_cast<T*>(component.get())) != nullptr) {
                break;
            }
        }
        lookups_.push_back({type, const_cast<std::remove_cv_t<T>*>(match)});
        return match;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Activating an object wakes the components under it that have not been woken yet.
    void SetActive(bool active);

    Scene& GetScene() const { return *scene_; }
    RuntimeContext& Context() const;
    bool IsPendingDestroy() const { return pendingDestroy_; }

private:
    friend class World;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene& scene);

    // One per type: its address names the type in `lookups_`.
    template <class T>
    static constexpr char lookupTag = 0;
    // A type searched for, and the T found, as void* to the T itself (an interface may sit apart from the
    // component's start); null when the object has none.
    struct Lookup {
        const void* type;
        void* found;
    };

    std::string name_;
    Scene* scene_;
    Object* parent_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    RectTransform rect_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    std::vector<std::unique_ptr<Object>> children_;
};

}  // namespace Engine
