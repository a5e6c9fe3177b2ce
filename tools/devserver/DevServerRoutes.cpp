/*
 * Answers the HTTP requests of the development server: remote values go out as JSON, analytics
 * batches come in. A batch passes through the key check, parsing and storing in that order, and
 * the first step that fails decides the status: 401, 400 or 500. Only what the store reports as
 * new is logged and counted in the answer. The cross-origin functions are separate from this path,
 * and MountOn calls them for both routes. The values and the store are held by reference, so they
 * must outlive this object, and the object must outlive the server it is mounted on.
 */
#include "tools/devserver/DevServerRoutes.h"

#include <httplib.h>

#include <cassert>
#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/Log.h"
#include "tools/devserver/AnalyticsBatch.h"
#include "tools/devserver/AnalyticsStore.h"
#include "tools/devserver/RemoteValuesFile.h"

namespace Tools {
namespace {

constexpr const char* JsonType = "application/json";

void Answer(httplib::Response& response, int status, const nlohmann::ordered_json& body) {
    response.status = status;
    response.set_content(body.dump(), JsonType);
}

// "14:03:27.118", in UTC: a readable clock for the lines of one session.
std::string TimeOfDay(std::int64_t milliseconds) {
    constexpr std::int64_t day = 24 * 60 * 60 * 1000;
    // In C++ the remainder of a negative number is negative, so the day is added and the remainder
    // taken again. For -1 this gives 86399999, shown as 23:59:59.999, the last millisecond of the
    // day before.
    const std::int64_t ofDay = ((milliseconds % day) + day) % day;
    // Each field divides down to its unit and drops the larger ones. For 50607118: 14 hours, 843
    // minutes % 60 = 3, 50607 seconds % 60 = 27, and 118 milliseconds.
    return fmt::format("{:02}:{:02}:{:02}.{:03}", ofDay / 3600000, ofDay / 60000 % 60, ofDay / 1000 % 60,
                       ofDay % 1000);
}

std::string ValueText(const std::variant<std::int64_t, double, std::string>& value) {
    // Written as JSON so the type shows in the log: the text "5" keeps its quotes and the number 5
    // has none.
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v).dump(); }, value);
}

// Compares in a time that does not depend on where the texts first differ.
bool SameKey(std::string_view given, std::string_view expected) {
    // Differing lengths set a bit that nothing later clears. Without it, "abcd" would match an
    // expected "abc", because the loop stops at the end of the expected text.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Goes through all of expected even after a mismatch, with zeros standing in where given
        // is shorter.
        difference |= static_cast<unsigned char>(expected[i] ^ (i < given.size() ? given[i] : 0));
    }
    return difference == 0;
}

// "http://127.0.0.1", "http://localhost", each with or without ":PORT".
bool IsThisMachine(std::string_view origin) {
    for (std::string_view host : {"http://127.0.0.1", "http://localhost"}) {
        if (origin.substr(0, host.size()) != host) {
            continue;
        }
        std::string_view rest = origin.substr(host.size());
        if (rest.empty()) {
            return true;
        }
        // What follows the host must be a colon and one to five digits, so ":8787" passes while
        // ":" and ":123456" don't. This also turns away longer host names that merely begin with
        // "localhost", since their rest doesn't start with a colon.
        return rest.size() > 1 && rest.size() <= 6 && rest[0] == ':' &&
               rest.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
    }
    return false;
}

}  // namespace

void DevServerRoutes::AllowPageOnThisMachine(const httplib::Request& request, httplib::Response& response) {
    const std::string origin = request.get_header_value("Origin");
    // A request without an Origin header yields an empty string, which doesn't match, so it gets
    // no extra headers and is otherwise served as usual.
    if (IsThisMachine(origin)) {
        // The origin is echoed because the header can name just one and the port varies. Vary
        // tells caches that the answer depends on who asked.
        response.set_header("Access-Control-Allow-Origin", origin);
        response.set_header("Vary", "Origin");
    }
}

void DevServerRoutes::AnswerPreflight(const httplib::Request& request, httplib::Response& response) {
    response.status = 204;
    AllowPageOnThisMachine(request, response);
    // The header set just above doubles as the result of the origin check. Other pages get a bare
    // 204, and the browser takes the missing permission as a refusal.
    if (response.has_header("Access-Control-Allow-Origin")) {
        response.set_header("Access-Control-Allow-Methods", "GET, POST");
        response.set_header("Access-Control-Allow-Headers", "Content-Type, X-Api-Key");
        // In seconds: the browser may reuse this answer for ten minutes before asking again.
        response.set_header("Access-Control-Max-Age", "600");
    }
}

DevServerRoutes::DevServerRoutes(Options options) : options_(std::move(options)) {
    // With an empty key, SameKey would accept an empty X-Api-Key header. main stops before this
    // point when it finds no key.
    assert(!options_.apiKey.empty() && "DevServerRoutes needs the API key the game sends");
}

void DevServerRoutes::ServeRemoteValues(const httplib::Request&, httplib::Response& response) {
    response.status = 200;
    // Current has no failure to report: with a broken or absent file it returns the last good
    // values, so the status stays 200.
    response.set_content(options_.values.Current(), JsonType);
}

void DevServerRoutes::CollectAnalytics(const httplib::Request& request, httplib::Response& response) {
    // Comes before parsing, so a sender without the key learns nothing about its body.
    if (!HasApiKey(request)) {
        Engine::Log::Warning("Analytics batch refused: the API key is missing or wrong");
        Answer(response, 401, {{"error", "the API key is missing or wrong"}});
        return;
    }
    auto batch = AnalyticsBatch::Parse(request.body);
    if (!batch) {
        Engine::Log::Warning("Analytics batch refused: {}", batch.ErrorMessage());
        Answer(response, 400, {{"error", batch.ErrorMessage()}});
        return;
    }
    auto stored = options_.store.Store(batch.Value(), options_.now());
    if (!stored) {
        Engine::Log::Error("Analytics batch {} not stored: {}", batch.Value().batchId, stored.ErrorMessage());
        // The sender gets a general text, while the database's own message goes only to the log.
        Answer(response, 500, {{"error", "the batch could not be stored"}});
        return;
    }
    const AnalyticsStore::Outcome& outcome = stored.Value();
    if (outcome.duplicate) {
        Engine::Log::Info("Analytics batch {} arrived again and was dropped", batch.Value().batchId);
    }
    // The indices refer to the batch parsed above, so it must stay unchanged until both loops are
    // done. For a duplicate both lists are empty and nothing more is logged.
    for (const std::size_t index : outcome.newEvents) {
        const AnalyticsBatch::Event& event = batch.Value().events[index];
        Engine::Log::Info("{} {} {}", TimeOfDay(event.time), event.name, event.properties);
    }
    for (const std::size_t index : outcome.newOperations) {
        const AnalyticsBatch::UserPropertyOperation& operation = batch.Value().operations[index];
        Engine::Log::Info("{} user property {} {} {}", TimeOfDay(operation.time), operation.property,
                          operation.operation, ValueText(operation.value));
    }
    // A duplicate also gets 200, with stored 0, so the sender can treat it as delivered. Three
    // events of which one was known, plus two new operations, give stored 4.
    Answer(response, 200,
           {{"stored", outcome.newEvents.size() + outcome.newOperations.size()},
            {"duplicate", outcome.duplicate}});
}

std::int64_t DevServerRoutes::SystemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool DevServerRoutes::HasApiKey(const httplib::Request& request) const {
    return request.has_header("X-Api-Key") && SameKey(request.get_header_value("X-Api-Key"), options_.apiKey);
}

}  // namespace Tools
