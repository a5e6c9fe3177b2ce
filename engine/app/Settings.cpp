/*
 * Reads a flat JSON object into a map of strings and answers lookups from the environment first,
 * then from the map. Typed readers such as the picture cache size go through the same lookup, so
 * the environment can override them too.
 */
#include "engine/app/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonDocument.h"
#include "engine/render/PictureCache.h"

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
        // When the marker isn't in the message, find gives the largest value, min brings it down
        // to the length, and nothing is erased.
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
        // Strings are kept without their quotes, other values as their JSON text, so 64 and "64"
        // read the same.
        settings.values_[std::string(key)] =
            value.IsString() ? std::string(value.GetString()) : value.CompactJson();
    }
    return settings;
}

std::string Settings::Get(std::string_view key) const {
    std::string variable = "NARRATIVE_";
    for (char c : key) {
        // The key picture_cache_mb becomes NARRATIVE_PICTURE_CACHE_MB. Keys that differ only in
        // case or punctuation share one variable.
        variable += std::isalnum(static_cast<unsigned char>(c))
                        ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                        : '_';
    }
    // A variable that is set but empty still wins over the file.
    if (const char* fromEnvironment = std::getenv(variable.c_str())) {
        return fromEnvironment;
    }
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

std::size_t Settings::PictureCacheBytes() const {
    std::string text = Get(pictureCacheSetting);
    std::size_t megabytes = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), megabytes);
    // Past a terabyte the shift would overflow; no phone has that.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || megabytes < 1 ||
        megabytes > (std::size_t{1} << 20)) {
        return PictureCache::defaultBudget;
    }
    return megabytes << 20;
}

}  // namespace Engine
