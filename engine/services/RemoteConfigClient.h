#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/services/RemoteValue.h"

namespace Engine {

// The remote-configuration client: answers reads from the values of the last completed activation.
class RemoteConfigClient {
public:
    RemoteValue GetValue(std::string_view key) const;
    // Makes `values` the active set; reads answer from it from now on.
    void Activate(std::map<std::string, std::string, std::less<>> values) { active_ = std::move(values); }

private:
    std::map<std::string, std::string, std::less<>> active_;
};

}  // namespace Engine
