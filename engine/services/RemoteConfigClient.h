#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/sequence/AsyncOperation.h"
#include "engine/services/FetchInfo.h"
#include "engine/services/HttpTransport.h"
#include "engine/services/RemoteConfigOptions.h"
#include "engine/services/RemoteValue.h"

namespace Engine {

// The remote-configuration client: fetches a JSON object of values from the service, activates them, and
// answers reads from the last activation. The activation is kept in the data folder, so a start without the
// service reads the one of an earlier run. Requests and writes run as jobs; everything else, the completions
// included, happens on the main thread.
class RemoteConfigClient {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    explicit RemoteConfigClient(RemoteConfigOptions options);

    // Asks the service for its values, unless the last successful fetch is younger than `cacheExpiration`
    // (zero always asks). A failure is logged and recorded in Info(); it never throws.
    AsyncOperation<Result<void>> FetchAsync(std::chrono::seconds cacheExpiration);
    const FetchInfo& Info() const { return info_; }
    // Makes the values of the last successful fetch active at once and keeps them for the next start; the
    // operation completes once they are kept (a failure to keep them is logged; they stay active for this
    // run). Without newly fetched values it completes at once and changes nothing.
    AsyncOperation<Result<void>> ActivateAsync();
    // Makes `values` active at once for this run only, storing nothing (tests and tools set values so).
    void Activate(Values values);

    // The value of `key` in the active values; unset keys read as the empty text and false.
    RemoteValue GetValue(std::string_view key);

private:
    struct Fetched {
        Values values;
        std::string body;  // the service's answer as it came, which is what the store keeps
    };
    static Result<Values> ReadValues(std::string_view json, std::string_view sourceName);
    static Result<Fetched> ReadAnswer(const HttpResponse& response, const std::string& url);
    void FinishFetch(AsyncOperation<Result<void>> operation, Result<Fetched> fetched);
    // Reads the store of an earlier run, once, before the first read or activation.
    void LoadStore();

    RemoteConfigOptions options_;
    FetchInfo info_;
    std::optional<std::chrono::system_clock::time_point> lastSuccess_;
    std::optional<Fetched> fetched_;  // fetched, not yet activated
    Values active_;
    bool storeLoaded_ = false;
};

}  // namespace Engine
