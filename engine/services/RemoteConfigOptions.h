#pragma once

#include <chrono>
#include <string>

namespace Engine {

class FileSystem;
class HttpTransport;
class JobQueue;

struct RemoteConfigOptions {
    JobQueue* jobs = nullptr;            // required; runs the requests and the store's writes
    HttpTransport* transport = nullptr;  // required
    FileSystem* files = nullptr;         // required
    std::string url;                     // where the values are fetched from (GET)
    // How long a fetch may wait for the service; longer ones are cut to the most a boot may wait.
    std::chrono::milliseconds timeout = maxTimeout;
    std::string storePath;  // the file that keeps the last activation for the next start

    static constexpr std::chrono::milliseconds maxTimeout{10'000};
};

}  // namespace Engine
