#pragma once

#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace Testing {

// A loopback analytics service at Url(): it keeps every batch posted to it, and answers with the statuses
// given to Answer first (in order) and 200 after that.
class AnalyticsCollector {
public:
    struct Request {
        std::string apiKey;  // the X-Api-Key header
        std::string contentType;
        nlohmann::ordered_json body;
        int status = 0;  // what it was answered
    };

    AnalyticsCollector();

    // The next request is answered `status`, with a Retry-After header when `retryAfterSeconds` is given.
    void Answer(int status, std::string retryAfterSeconds = {});
    std::string Url() const { return server_.Url("/analytics"); }

    std::vector<Request> Requests() const;
    // The items of the batches answered 2xx, in the order they arrived.
    std::vector<nlohmann::ordered_json> Delivered() const;

private:
    struct Scripted {
        int status = 200;
        std::string retryAfter;
    };

    mutable std::mutex mutex_;
    std::deque<Scripted> script_;
    std::vector<Request> requests_;
    LoopbackServer server_;
};

}  // namespace Testing
