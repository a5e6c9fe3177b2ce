/*
 * Binding happens on the caller's thread and serving on thread_, so a failed bind throws straight
 * to the caller of Start. The port is chosen there too, so Url gives a usable address only after
 * Start. Stop ends the loop and joins the thread.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <stdexcept>

namespace Testing {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

// Defined here, where httplib::Server is a complete type, as the unique_ptr needs to delete it.
LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Get(const std::string& path, Handler handler) {
    server_->Get(path, std::move(handler));
}

void LoopbackServer::Post(const std::string& path, Handler handler) {
    server_->Post(path, std::move(handler));
}

void LoopbackServer::Options(const std::string& path, Handler handler) {
    server_->Options(path, std::move(handler));
}

void LoopbackServer::Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("LoopbackServer: could not bind a port on 127.0.0.1");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The socket already listens, so requests queue; this only waits for the accept loop to begin.
    while (!server_->is_running()) {
        std::this_thread::yield();
    }
}

void LoopbackServer::Stop() {
    // Not joinable when never started or already stopped, so repeated calls do nothing. Joining
    // before stop would wait forever.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace Testing
