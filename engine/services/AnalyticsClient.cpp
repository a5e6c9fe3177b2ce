#include "engine/services/AnalyticsClient.h"

#include "engine/base/Log.h"

namespace Engine {

void AnalyticsClient::LogEvent(const std::string& name, const Properties& properties) {
    std::string line = "Analytics event \"" + name + "\"";
    for (const auto& [key, value] : properties) {
        line += " " + key + "=\"" + value + "\"";
    }
    Log::Info(line);
}

void AnalyticsClient::AddUserProperty(const std::string& name, const PropertyValue& value) {
    std::string text = std::holds_alternative<std::int32_t>(value)
                           ? std::to_string(std::get<std::int32_t>(value))
                           : "\"" + std::get<std::string>(value) + "\"";
    Log::Info("Analytics user property \"" + name + "\" add " + text);
}

}  // namespace Engine
