#pragma once

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

}  // namespace Engine
