#pragma once

#include <stdexcept>

namespace Engine {

// Thrown when code uses a reference that was never set or whose target has been destroyed; like every
// failure inside a step, it ends that step and goes to the log.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
