/*
 * Each request is counted and then answered with the body and status set last, both read under one
 * mutex, so a test can change them while the server runs.
 */
#include "tests/support/RemoteConfigServer.h"

#include <httplib.h>

namespace Testing {

RemoteConfigServer::RemoteConfigServer() {
    server_.Get("/remote-config", [this](const httplib::Request&, httplib::Response& response) {
        ++requests_;
        std::lock_guard lock(mutex_);
        response.status = status_;
        response.set_content(body_, "application/json");
    });
    server_.Start();
}

void RemoteConfigServer::Serve(std::string body) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
    status_ = 200;
}

// The last body stays in place, so a failing response still carries it.
void RemoteConfigServer::FailWith(int status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

}  // namespace Testing
