#pragma once

#include <string>

#include "engine/services/InstallationService.h"
#include "engine/services/RemoteConfigClient.h"

namespace Engine {

// One app instance of the app-services core, with the services that belong to it.
class AppInstance {
public:
    AppInstance(std::string name, RemoteConfigClient remoteConfig, InstallationService installations)
        : name_(std::move(name)),
          remoteConfig_(std::move(remoteConfig)),
          installations_(std::move(installations)) {}

    const std::string& Name() const { return name_; }
    RemoteConfigClient& RemoteConfig() { return remoteConfig_; }
    InstallationService& Installations() { return installations_; }

private:
    std::string name_;
    RemoteConfigClient remoteConfig_;
    InstallationService installations_;
};

}  // namespace Engine
