#pragma once

#include <string_view>

namespace Engine {

// The application's version string, from the build.
constexpr std::string_view Version() { return NARRATIVE_VERSION; }

}  // namespace Engine
