/*
 * Scripted answers and received requests meet in one handler on the server's thread, while the
 * test calls the other methods from its own, so one mutex guards both lists. Each POST takes the
 * front scripted answer, or a default 200, and is stored with the status it got, which Delivered
 * later filters on.
 */
#include "tests/support/AnalyticsCollector.h"

#include <httplib.h>

namespace Testing {

AnalyticsCollector::AnalyticsCollector() {
    server_.Post("/analytics", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        Scripted answer;
        if (!script_.empty()) {
            answer = script_.front();
            script_.pop_front();
        }
        response.status = answer.status;
        if (!answer.retryAfter.empty()) {
            response.set_header("Retry-After", answer.retryAfter);
        }
        // Without exceptions, a body that is not valid JSON parses to a discarded value, so the
        // request is still recorded.
        requests_.push_back({.apiKey = request.get_header_value("X-Api-Key"),
                             .contentType = request.get_header_value("Content-Type"),
                             .body = nlohmann::ordered_json::parse(request.body, nullptr, false),
                             .status = answer.status});
    });
    // Starts once the route is in place. Being the last member declared, server_ is destroyed
    // first, which joins its thread before the lists and mutex go.
    server_.Start();
}

void AnalyticsCollector::Answer(int status, std::string retryAfterSeconds) {
    std::lock_guard lock(mutex_);
    script_.push_back({status, std::move(retryAfterSeconds)});
}

std::vector<AnalyticsCollector::Request> AnalyticsCollector::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<nlohmann::ordered_json> AnalyticsCollector::Delivered() const {
    std::lock_guard lock(mutex_);
    std::vector<nlohmann::ordered_json> items;
    for (const Request& request : requests_) {
        // Integer division accepts 200 to 299: 204 / 100 is 2, 503 / 100 is 5. For a discarded or
        // non-object body contains is false, so it is skipped.
        if (request.status / 100 == 2 && request.body.contains("items")) {
            for (const auto& item : request.body.at("items")) {
                items.push_back(item);
            }
        }
    }
    return items;
}

}  // namespace Testing
