#pragma once

#include <string>

namespace Testing {

// A socket on 127.0.0.1 that takes connections (the system completes them) but never reads or answers:
// a service that hangs. Closed at destruction.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace Testing
