#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace Tools {

class AnalyticsStore;
class RemoteValuesFile;

// The development server's two routes: the remote values, and the analytics batches, which need the API key
// the server was given. Each stored event goes to the log as one line; the key never does. Handlers may run
// on several threads at once. Pages served from this machine (the web build on another port) may call both
// routes; pages from anywhere else get no cross-origin permission.
class DevServerRoutes {
public:
    struct Options {
        RemoteValuesFile& values;
        AnalyticsStore& store;
        std::string apiKey;  // never empty: an open analytics endpoint is not served
        std::function<std::int64_t()> now = SystemMilliseconds;  // the arrival time of a batch
    };

    explicit DevServerRoutes(Options options);

    // Adds both routes to an HTTP server (anything with Get, Post and Options taking a path and a handler).
    template <class Server>
    void MountOn(Server& server) {
        server.Get("/remote-config", [this](const httplib::Request& request, httplib::Response& response) {
            AllowPageOnThisMachine(request, response);
            ServeRemoteValues(request, response);
        });
        server.Post("/analytics", [this](const httplib::Request& request, httplib::Response& response) {
            AllowPageOnThisMachine(request, response);
            CollectAnalytics(request, response);
        });
        for (const char* path : {"/remote-config", "/analytics"}) {
            server.Options(path, [](const httplib::Request& request, httplib::Response& response) {
                AnswerPreflight(request, response);
            });
        }
    }

    void ServeRemoteValues(const httplib::Request& request, httplib::Response& response);
    void CollectAnalytics(const httplib::Request& request, httplib::Response& response);

    // Milliseconds since the Unix epoch on this machine's clock.
    static std::int64_t SystemMilliseconds();

    // A browser's cross-origin headers, given only to a page whose origin is this machine (http on 127.0.0.1
    // or localhost, any port).
    static void AllowPageOnThisMachine(const httplib::Request& request, httplib::Response& response);
    // The browser's question before a POST with the API key header: 204, with the permission when allowed.
    static void AnswerPreflight(const httplib::Request& request, httplib::Response& response);

private:
    bool HasApiKey(const httplib::Request& request) const;

    Options options_;
};

}  // namespace Tools
