#pragma once

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/JobQueue.h"

namespace Engine {

// One HTTP exchange as the service clients see it. The clients send with SendAsync; a blocking transport
// sends from a job of the engine's job queue, so it may block for up to the request's timeout.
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
            if (std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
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
    using Answered = std::function<void(const HttpResponse&)>;

    virtual ~HttpTransport() = default;
    // Blocks until an answer arrives or the request's timeout passes. Never throws.
    virtual HttpResponse Send(const HttpRequest& request) = 0;
    // Sends without blocking the caller: `answered` runs on the main thread, in a Pump of `jobs`, in the
    // session current now. Here Send runs in a job; a transport that cannot block (the browser's) overrides
    // it.
    virtual void SendAsync(JobQueue& jobs, HttpRequest request, Answered answered) {
        jobs.Post([this, request = std::move(request), answered = std::move(answered)]() {
            HttpResponse response = Send(request);
            return JobQueue::Completion([answered, response = std::move(response)]() { answered(response); });
        });
    }
};

}  // namespace Engine
