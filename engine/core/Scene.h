#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/core/Object.h"

namespace Engine {

class RuntimeContext;
class World;

// A loaded scene: a name and the root objects it owns. Root objects are laid out in the canvas.
class Scene {
public:
    Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    RuntimeContext& Context() const;

    Object& CreateObject(std::string name);
    std::size_t RootCount() const { return roots_.size(); }
    Object& Root(std::size_t index) const { return *roots_[index]; }

    // The portrait canvas the screens are laid out for, in layout units.
    static constexpr Vector2 ReferenceCanvasSize{1080, 1920};
    // The running session's canvas in layout units; root objects lay out inside it. As wide as the reference,
    // and higher on a screen of a taller shape, which then shows more of what stretches (Screen::SetSize).
    static Vector2 CanvasSize();
    static void SetCanvasSize(Vector2 size);

private:
    friend class World;
    friend class Object;
    World* world_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace Engine
