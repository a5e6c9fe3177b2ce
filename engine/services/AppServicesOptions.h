#pragma once

#include <chrono>
#include <string>

#include "engine/services/RemoteConfigOptions.h"

namespace Engine {

class FileSystem;
class HttpTransport;
class JobQueue;

struct AppServicesOptions {
    JobQueue* jobs = nullptr;            // required; outlives the services
    FileSystem* files = nullptr;         // required; outlives the services
    HttpTransport* transport = nullptr;  // required; outlives the services
    std::string remoteConfigUrl;
    std::chrono::milliseconds fetchTimeout = RemoteConfigOptions::maxTimeout;
    // Files of the data folder.
    std::string activatedValuesPath;
    std::string installationTokenPath;
    std::string crashReportPath;
};

}  // namespace Engine
