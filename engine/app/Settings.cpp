#include "engine/app/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonDocument.h"

namespace Engine {

Result<Settings> Settings::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return Settings();
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    auto parsed = JsonDocument::Parse(contents.str(), file.string());
    if (!parsed) {
        // The parser quotes the text it stopped in, which may be a secret: the position has to do.
        std::string message = parsed.ErrorMessage();
        message.erase(std::min(message.find("; last read:"), message.size()));
        return Error::Corrupt(std::move(message));
    }
    JsonValue root = parsed.Value()->Root();
    if (!root.IsObject()) {
        return Error::Corrupt(file.string() + ": the settings must be a JSON object");
    }
    Settings settings;
    for (auto [key, value] : root.GetMembers()) {
        if (value.IsArray() || value.IsObject()) {
            return Error::Corrupt(file.string() + ": the setting \"" + std::string(key) +
                                  "\" must be a single value");
        }
        settings.values_[std::string(key)] =
            value.IsString() ? std::string(value.GetString()) : value.CompactJson();
    }
    return settings;
}

std::string Settings::Get(std::string_view key) const {
    std::string variable = "NARRATIVE_";
    for (char c : key) {
        variable += std::isalnum(static_cast<unsigned char>(c))
                        ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                        : '_';
    }
    if (const char* fromEnvironment = std::getenv(variable.c_str())) {
        return fromEnvironment;
    }
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

}  // namespace Engine
