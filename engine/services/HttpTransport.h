#pragma once

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One HTTP exchange as the service clients see it. A request is only ever made from a job of the engine's
// job queue, so a transport may block for up to its timeout.
struct HttpRequest {
    std::string method = "GET";
    std::string url;  // absolute http address, e.g. "http://127.0.0.1:8787/config"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds timeout{10'000};
};

struct HttpResponse {
    // The HTTP status, or 0 when no answer came (refused connection, time-out, bad address).
    int status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Why no answer came, for the log; empty when a status arrived. It never holds a request header.
    std::string transportError;

    static HttpResponse Answer(int status, std::string body) {
        HttpResponse response;
        response.status = status;
        response.body = std::move(body);
        return response;
    }
    static HttpResponse NoAnswer(std::string reason) {
        HttpResponse response;
        response.transportError = std::move(reason);
        return response;
    }

    // The first header named `name`, compared without regard to case; empty when there is none.
    std::string Header(std::string_view name) const {
        for (const auto& [key, value] : headers) {
            if (std::ranges::equal(key, name, [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                })) {
                return value;
            }
        }
        return {};
    }

    bool Answered() const { return status != 0; }
    bool Succeeded() const { return status >= 200 && status < 300; }
};

// The seam between the service clients and the network: tests replace it with a scripted one or point the
// real one at a loopback server.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Blocks until an answer arrives or the request's timeout passes. Never throws.
    virtual HttpResponse Send(const HttpRequest& request) = 0;
};

}  // namespace Engine
