#pragma once

#include <string_view>

namespace Engine {

// What the app-services core found when it checked what it needs to run.
enum class DependencyStatus {
    Available,
    UnavailableMissing,  // no address of the remote-configuration service is set
    UnavailableInvalid,  // the address set is not an http address
};

// The status's name as the log shows it ("UnavailableMissing").
std::string_view DependencyStatusName(DependencyStatus status);

}  // namespace Engine
