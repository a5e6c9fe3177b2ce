#include "engine/services/RemoteConfigClient.h"

namespace Engine {

RemoteValue RemoteConfigClient::GetValue(std::string_view key) const {
    auto found = active_.find(key);
    return found == active_.end() ? RemoteValue() : RemoteValue(found->second);
}

}  // namespace Engine
