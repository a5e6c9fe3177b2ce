#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace Testing {

// The remote-configuration service on loopback: answers GET /remote-config with the JSON body it was
// given (200), or with the status it was told to fail with.
class RemoteConfigServer {
public:
    RemoteConfigServer();

    void Serve(std::string body);
    void FailWith(int status);
    // From now on connections to its address are refused.
    void Stop() { server_.Stop(); }

    std::string Url() const { return server_.Url("/remote-config"); }
    int Requests() const { return requests_; }

private:
    LoopbackServer server_;
    std::mutex mutex_;
    std::string body_ = "{}";
    int status_ = 200;
    std::atomic<int> requests_{0};
};

}  // namespace Testing
