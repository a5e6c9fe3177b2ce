#pragma once

namespace Engine {

enum class LoadSceneMode { Single, Additive };

struct SceneLoadOptions {
    LoadSceneMode mode = LoadSceneMode::Single;
    int priority = 0;  // kept for authors; loads are applied one at a time in request order
};

}  // namespace Engine
