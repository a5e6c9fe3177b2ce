#pragma once

#include <cstddef>

#include "engine/render/PictureCache.h"

namespace Engine {

struct SdlRendererOptions {
    std::size_t pictureBudget = PictureCache::defaultBudget;  // bytes the picture cache may hold
    // Draws with SDL's software renderer straight into the window's pixels, loading no GPU driver: where the
    // only driver is itself a software rasteriser (a virtual display), that starts 45 ms sooner in 80 MB
    // less.
    bool software = false;
};

}  // namespace Engine
