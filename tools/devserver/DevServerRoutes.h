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
// on several threads at once.
class DevServerRoutes {
public:
    struct Options {
        RemoteValuesFile& values;
        AnalyticsStore& store;
        std::string apiKey;  // never empty: an open analytics endpoint is not served
        std::function<std::int64_t()> now = SystemMilliseconds;  // the arrival time of a batch
    };

    explicit DevServerRoutes(Options options);

    // Adds both routes to an HTTP server (anything with Get and Post taking a path and a handler).
    template <class Server>
    void MountOn(Server& server) {
        server.Get("/remote-config", [this](const httplib::Request& request, httplib::Response& response) {
            ServeRemoteValues(request, response);
        });
        server.Post("/analytics", [this](const httplib::Request& request, httplib::Response& response) {
            CollectAnalytics(request, response);
        });
    }

    void ServeRemoteValues(const httplib::Request& request, httplib::Response& response);
    void CollectAnalytics(const httplib::Request& request, httplib::Response& response);

    // Milliseconds since the Unix epoch on this machine's clock.
    static std::int64_t SystemMilliseconds();

private:
    bool HasApiKey(const httplib::Request& request) const;

    Options options_;
};

}  // namespace Tools
