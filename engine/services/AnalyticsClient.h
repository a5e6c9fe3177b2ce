#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// The product-analytics client the game reports to: events with text properties, and additions to user
// properties. This one records what it is given in the log; the sending client replaces it behind the same
// operations.
class AnalyticsClient {
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;
    using PropertyValue = std::variant<std::int32_t, std::string>;

    virtual ~AnalyticsClient() = default;
    virtual void SetServerUrl(std::string url) { serverUrl_ = std::move(url); }
    virtual void SetLogging(bool enabled) { logging_ = enabled; }
    virtual void SetTrackSessionEvents(bool enabled) { trackSessions_ = enabled; }
    // The API key is kept for the requests only; it is never written to the log.
    virtual void Initialize(std::string apiKey) { apiKey_ = std::move(apiKey); }
    virtual void LogEvent(const std::string& name, const Properties& properties = {});
    virtual void AddUserProperty(const std::string& name, const PropertyValue& value);

protected:
    std::string serverUrl_;
    std::string apiKey_;
    bool logging_ = false;
    bool trackSessions_ = false;
};

}  // namespace Engine
