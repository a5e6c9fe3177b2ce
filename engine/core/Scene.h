#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/core/Object.h"

namespace Engine {

class Runtime;

// A loaded scene: a name and the root objects it owns. Root objects are laid out in the canvas.
class Scene {
public:
    Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Runtime& GetRuntime() const { return *runtime_; }

    Object& CreateObject(std::string name);
    std::size_t RootCount() const { return roots_.size(); }
    Object& Root(std::size_t index) const { return *roots_[index]; }

    // Size of the canvas in layout units; root objects lay out inside it.
    static constexpr Vector2 CanvasSize{1080, 1920};

private:
    friend class Runtime;
    friend class Object;
    Runtime* runtime_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace Engine
